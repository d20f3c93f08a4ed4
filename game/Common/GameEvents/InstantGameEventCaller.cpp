/*
 * Raises the referenced event from Start through the ordinary GameEvent path, so its chained
 * events and listeners are notified before Start returns; an empty reference does nothing.
 */
#include "game/Common/GameEvents/InstantGameEventCaller.h"

#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"

namespace Common::GameEvents {

void InstantGameEventCaller::Start() {
  if (GameEvent* e = myEvent.Get()) e->Raise();
}

void InstantGameEventCaller::Reflect(Engine::TypeBuilder<InstantGameEventCaller>& t) {
  t.Base<Engine::Behaviour>().Field("myEvent", &InstantGameEventCaller::myEvent);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::InstantGameEventCaller, "InstantGameEventCaller")
