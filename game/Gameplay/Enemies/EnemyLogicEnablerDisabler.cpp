/*
 * Switches a creature's components and its navigation agent together, skipping references that are
 * not set. The public methods differ in how they treat _disabledForever: the enabling and the
 * temporary call do nothing once it is set, the permanent call sets it, and DisableEnemyLogic
 * neither reads nor changes it.
 */
#include "game/Gameplay/Enemies/EnemyLogicEnablerDisabler.h"

#include "engine/Core/GameObject.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/Aggro.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"
#include "game/Gameplay/WeaponSystems/EquipmentEnemy.h"

void EnemyLogicEnablerDisabler::SetLogicEnabled(bool value) {
  if (health) health->SetEnabled(value);
  if (aggro) aggro->SetEnabled(value);
  if (patrolling) patrolling->SetEnabled(value);
  if (equipmentEnemy) equipmentEnemy->SetEnabled(value);
  if (visualInputToAnimation) visualInputToAnimation->SetEnabled(value);
}

void EnemyLogicEnablerDisabler::DisableEnemyLogic() {
  SetLogicEnabled(false);
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    // The agent is stopped while still enabled and only then switched off; one that is not on the
    // mesh is just switched off.
    if (agent->isOnNavMesh()) agent->SetIsStopped(true);
    agent->SetEnabled(false);
  }
}

void EnemyLogicEnablerDisabler::EnableEnemyLogic() {
  if (_disabledForever) return;
  SetLogicEnabled(true);
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    // The reverse order of disabling: the agent is enabled first, so the mesh test and the release
    // of the stop act on a running agent.
    agent->SetEnabled(true);
    if (agent->isOnNavMesh()) agent->SetIsStopped(false);
  }
}

void EnemyLogicEnablerDisabler::DisableEnemyLogicTemporarily() {
  // After a permanent disable everything is off already, so there is nothing to repeat.
  if (!_disabledForever) DisableEnemyLogic();
}

void EnemyLogicEnablerDisabler::DisableEnemyLogicForever() {
  if (_disabledForever) return;
  // Set before the components go off, so an EnableEnemyLogic call made in reaction to that is
  // refused.
  _disabledForever = true;
  DisableEnemyLogic();
}

// DisableEnemyLogic is not exposed here; the three reflected methods all respect _disabledForever.
void EnemyLogicEnablerDisabler::Reflect(Engine::TypeBuilder<EnemyLogicEnablerDisabler>& t) {
  t.Base<Engine::Behaviour>()
      .Field("health", &EnemyLogicEnablerDisabler::health)
      .Field("aggro", &EnemyLogicEnablerDisabler::aggro)
      .Field("patrolling", &EnemyLogicEnablerDisabler::patrolling)
      .Field("equipmentEnemy", &EnemyLogicEnablerDisabler::equipmentEnemy)
      .Field("visualInputToAnimation", &EnemyLogicEnablerDisabler::visualInputToAnimation)
      .Field("navMeshAgent", &EnemyLogicEnablerDisabler::navMeshAgent)
      .Method("EnableEnemyLogic", &EnemyLogicEnablerDisabler::EnableEnemyLogic)
      .Method("DisableEnemyLogicTemporarily", &EnemyLogicEnablerDisabler::DisableEnemyLogicTemporarily)
      .Method("DisableEnemyLogicForever", &EnemyLogicEnablerDisabler::DisableEnemyLogicForever);
}

ENGINE_REGISTER_TYPE(EnemyLogicEnablerDisabler, "EnemyLogicEnablerDisabler")
