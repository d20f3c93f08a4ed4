/*
 * Plugs OnSuccess into the listener base, which applies the conditions, delay and limit before
 * OnRaise runs, so only the response is supplied here.
 */
#include "game/Common/GameEvents/ListenerAdvanced.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void ListenerAdvanced::OnRaise() {
  response.Success();
}

void ListenerAdvanced::Reflect(Engine::TypeBuilder<ListenerAdvanced>& t) {
  t.Base<GameEventListener>().Field("response", &ListenerAdvanced::response);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::ListenerAdvanced, "ListenerAdvanced")
