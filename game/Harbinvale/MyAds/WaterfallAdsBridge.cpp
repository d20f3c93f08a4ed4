/*
 * Makes an otherwise empty behaviour known to the engine's type registry, with Engine::Behaviour
 * as its base.
 */
#include "game/Harbinvale/MyAds/WaterfallAdsBridge.h"

#include "engine/Reflection/Reflection.h"

namespace Harbinvale::MyAds {

void WaterfallAdsBridge::Reflect(Engine::TypeBuilder<WaterfallAdsBridge>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::WaterfallAdsBridge, "WaterfallAdsBridge")
