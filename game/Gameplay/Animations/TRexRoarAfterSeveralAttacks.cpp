/*
 * Sums the time spent in the attack state and sets the roar trigger when the sum passes the limit.
 * Leaving the state does not clear the sum; only a roar or ResetAttackTimer() does.
 */
#include "game/Gameplay/Animations/TRexRoarAfterSeveralAttacks.h"

#include "engine/Core/Time.h"

namespace Gameplay::Animations {

void TRexRoarAfterSeveralAttacks::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                                int /*layerIndex*/) {
  (void)AddAttackTime(animator, Engine::Time::deltaTime());
}

bool TRexRoarAfterSeveralAttacks::AddAttackTime(Engine::Animator& animator, float seconds) {
  _cumulativeAttackTime += seconds;
  // Strictly greater: with a limit of 6, a sum of exactly 6 waits for the next frame.
  if (!(_cumulativeAttackTime > static_cast<float>(tRexRoarEachNSeconds))) return false;
  _cumulativeAttackTime = 0.0f;
  animator.SetTrigger(Roar);
  return true;
}

void TRexRoarAfterSeveralAttacks::Reflect(Engine::TypeBuilder<TRexRoarAfterSeveralAttacks>& t) {
  t.Base<Engine::StateMachineBehaviour>().Field("tRexRoarEachNSeconds",
                                                &TRexRoarAfterSeveralAttacks::tRexRoarEachNSeconds);
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::TRexRoarAfterSeveralAttacks, "TRexRoarAfterSeveralAttacks")
