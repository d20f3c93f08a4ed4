/*
 * Lets speed and stopping distance of an agent be changed for a while and put back. The setters
 * write to the agent alone and leave the configured moveSpeed and stoppingDistance untouched,
 * which is what allows ResetParams to restore them. With no agent set, the calls do nothing.
 */
#include "game/Gameplay/Enemies/NavMeshAgentHelper.h"

#include "engine/Core/GameObject.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies {

void NavMeshAgentHelper::ResetParams() {
  // Value() is read at each call, so a configured value changed in the meantime is the one
  // applied.
  SetMoveSpeed(moveSpeed.Value());
  SetStoppingDistance(stoppingDistance.Value());
}

void NavMeshAgentHelper::SetMoveSpeed(float value) {
  if (agent) agent->speed = value;
}

void NavMeshAgentHelper::SetStoppingDistance(float value) {
  if (agent) agent->stoppingDistance = value;
}

void NavMeshAgentHelper::Reflect(Engine::TypeBuilder<NavMeshAgentHelper>& t) {
  t.Base<Engine::Behaviour>()
      .Field("agent", &NavMeshAgentHelper::agent)
      .Field("moveSpeed", &NavMeshAgentHelper::moveSpeed)
      .Field("stoppingDistance", &NavMeshAgentHelper::stoppingDistance)
      .Method("ResetParams", &NavMeshAgentHelper::ResetParams)
      .Method("SetMoveSpeed", &NavMeshAgentHelper::SetMoveSpeed)
      .Method("SetStoppingDistance", &NavMeshAgentHelper::SetStoppingDistance);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NavMeshAgentHelper, "NavMeshAgentHelper")
