/*
 * Awake claims the class-wide pointer only while it is free, and OnDestroy clears it only for its
 * holder, so a departing copy changes nothing.
 */
#include "game/Harbinvale/MyAds/DirectAdsBridge.h"

#include "engine/Reflection/Reflection.h"

namespace Harbinvale::MyAds {

void DirectAdsBridge::Awake() {
  if (!_instance) _instance = this;
}

void DirectAdsBridge::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void DirectAdsBridge::Reflect(Engine::TypeBuilder<DirectAdsBridge>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::DirectAdsBridge, "DirectAdsBridge")
