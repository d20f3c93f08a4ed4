/*
 * Start invokes the callback list directly, with no event channel, condition or delay in between;
 * reflection exposes the list to content.
 */
#include "game/Common/GameEvents/InstantEvent.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void InstantEvent::Start() {
  respond.Invoke();
}

void InstantEvent::Reflect(Engine::TypeBuilder<InstantEvent>& t) {
  t.Base<Engine::Behaviour>().Field("respond", &InstantEvent::respond);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::InstantEvent, "InstantEvent")
