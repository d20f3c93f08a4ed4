/*
 * Registers a component type that adds no fields of its own to those of Engine::Behaviour.
 */
#include "game/Harbinvale/MyAds/MyAdsPublisher.h"

#include "engine/Reflection/Reflection.h"

namespace Harbinvale::MyAds {

void MyAdsPublisher::Reflect(Engine::TypeBuilder<MyAdsPublisher>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::MyAdsPublisher, "MyAdsPublisher")
