/*
 * Starts a separate coroutine for each notification and keeps no handle to it, so waits may
 * overlap. Overriding OnEventRaised bypasses the base's conditions, delay and limit, and the
 * callbacks are invoked directly rather than through OnRaise.
 */
#include "game/Common/GameEvents/DelayedGameEventListener.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void DelayedGameEventListener::OnEventRaised() {
  StartCoroutine(RespondLater());
}

Engine::Routine DelayedGameEventListener::RespondLater() {
  co_await Engine::WaitForSeconds(delayTimeInSeconds.Value());
  response.Invoke();
}

void DelayedGameEventListener::Reflect(Engine::TypeBuilder<DelayedGameEventListener>& t) {
  t.Base<ListenerBasic>().Field("delayTimeInSeconds", &DelayedGameEventListener::delayTimeInSeconds).NonNegative();
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::DelayedGameEventListener, "DelayedGameEventListener")
