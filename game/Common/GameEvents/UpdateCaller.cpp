/*
 * Runs a callback list from the per-frame update, optionally gated by progress conditions checked
 * on each call.
 */
#include "game/Common/GameEvents/UpdateCaller.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void UpdateCaller::Update() {
  // When conditional is false the conditions are not evaluated at all.
  if (!conditional || conditions.Value()) call.Invoke();
}

void UpdateCaller::Reflect(Engine::TypeBuilder<UpdateCaller>& t) {
  t.Base<Engine::Behaviour>()
      .Field("conditional", &UpdateCaller::conditional)
      .Field("conditions", &UpdateCaller::conditions)
      .Field("call", &UpdateCaller::call);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::UpdateCaller, "UpdateCaller")
