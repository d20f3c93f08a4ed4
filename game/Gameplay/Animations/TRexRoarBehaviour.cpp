/*
 * Turns entry into and exit from its animator state into two events, so listeners need not know
 * the animator.
 */
#include "game/Gameplay/Animations/TRexRoarBehaviour.h"

namespace Gameplay::Animations {

void TRexRoarBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int /*layerIndex*/) {
  roarStateEnter.Invoke();
}

void TRexRoarBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int /*layerIndex*/) {
  roarStateExit.Invoke();
}

void TRexRoarBehaviour::Reflect(Engine::TypeBuilder<TRexRoarBehaviour>& t) {
  // Both events are registered as fields under these names, which makes them reachable through
  // reflection as well as from code.
  t.Base<Engine::StateMachineBehaviour>()
      .Field("roarStateEnter", &TRexRoarBehaviour::roarStateEnter)
      .Field("roarStateExit", &TRexRoarBehaviour::roarStateExit);
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::TRexRoarBehaviour, "TRexRoarBehaviour")
