/*
 * Supplies a callback list as the response; the base calls OnRaise from RaiseImmediate, after it
 * has checked the conditions and the limit.
 */
#include "game/Common/GameEvents/ListenerBasic.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void ListenerBasic::OnRaise() {
  response.Invoke();
}

void ListenerBasic::Reflect(Engine::TypeBuilder<ListenerBasic>& t) {
  t.Base<GameEventListener>().Field("response", &ListenerBasic::response);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::ListenerBasic, "ListenerBasic")
