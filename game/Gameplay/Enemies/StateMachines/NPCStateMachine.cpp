/*
 * Gives the villager machines their shared health check and reflected health field. Each machine's
 * Awake calls HasHealth first and combines the result with its Fetch calls.
 */
#include "game/Gameplay/Enemies/StateMachines/NPCStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Enemies::StateMachines {

bool NPCStateMachine::HasHealth() {
  if (!health) ReportMissing("Health");
  // Returns the result instead of stopping, so the caller can go on and report missing states too.
  return static_cast<bool>(health);
}

void NPCStateMachine::Reflect(Engine::TypeBuilder<NPCStateMachine>& t) {
  t.Base<CreatureStateMachine>().Field("health", &NPCStateMachine::health);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::NPCStateMachine, "NPCStateMachine")
