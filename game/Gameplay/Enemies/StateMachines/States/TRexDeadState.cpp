/*
 * Die does the immediate work, then a coroutine raises deathEvent after DeathEventDelay. The delay
 * is a fixed time, not tied to the animation's length, so the event comes even when no animator is
 * set.
 */
#include "game/Gameplay/Enemies/StateMachines/States/TRexDeadState.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Animations/TRexAnimator.h"
#include "game/Gameplay/Enemies/EnemyLogicEnablerDisabler.h"

namespace Gameplay::Enemies::StateMachines::States {

// Has no guard against a second call, which would start another coroutine and raise deathEvent
// again; TRexStateMachine refuses to enter the dead state twice.
void TRexDeadState::Die() {
  if (enemyLogicEnablerDisabler) enemyLogicEnablerDisabler->DisableEnemyLogicForever();
  for (auto& collider : colliders)
    if (collider) collider->SetEnabled(false);
  DeathAnimation();
  StartCoroutine(DeathEventAfterDelay());
}

// Also reachable by name through Reflect, where it plays the clip without the rest of the death.
void TRexDeadState::DeathAnimation() {
  if (animator) animator->PlayDeath();
}

Engine::Routine TRexDeadState::DeathEventAfterDelay() {
  co_await Engine::WaitForSeconds(DeathEventDelay);
  deathEvent.Invoke();
}

void TRexDeadState::Reflect(Engine::TypeBuilder<TRexDeadState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("animator", &TRexDeadState::animator)
      .Field("enemyLogicEnablerDisabler", &TRexDeadState::enemyLogicEnablerDisabler)
      .Field("colliders", &TRexDeadState::colliders)
      .Field("deathEvent", &TRexDeadState::deathEvent)
      .Method("DeathAnimation", &TRexDeadState::DeathAnimation);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::TRexDeadState, "TRexDeadState")
