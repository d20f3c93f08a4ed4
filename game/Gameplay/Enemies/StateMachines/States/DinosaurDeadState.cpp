/*
 * Carries out the plain death in one pass when the machine enters the state: Enter calls Die, and
 * Exit undoes nothing. Each reference is tested, so a template may leave any of them unset and the
 * remaining steps still run.
 */
#include "game/Gameplay/Enemies/StateMachines/States/DinosaurDeadState.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/EnemyLogicEnablerDisabler.h"

namespace Gameplay::Enemies::StateMachines::States {

void DinosaurDeadState::Die() {
  if (enemyLogicEnablerDisabler) enemyLogicEnablerDisabler->DisableEnemyLogicForever();
  // Empty slots in the list are skipped, and an empty list is fine.
  for (auto& collider : colliders)
    if (collider) collider->SetEnabled(false);
  // A bool parameter rather than a one-off trigger: it stays true, since nothing here clears it.
  if (animator) animator->SetBool(IsDead, true);
}

void DinosaurDeadState::Reflect(Engine::TypeBuilder<DinosaurDeadState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("animator", &DinosaurDeadState::animator)
      .Field("enemyLogicEnablerDisabler", &DinosaurDeadState::enemyLogicEnablerDisabler)
      .Field("colliders", &DinosaurDeadState::colliders);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::DinosaurDeadState, "DinosaurDeadState")
