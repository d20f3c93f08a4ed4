#pragma once
// On the T-Rex's roar state: designer lists run when the roar state starts and when it ends.
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Content/CallbackList.h"

namespace Gameplay::Animations {

class TRexRoarBehaviour final : public Engine::StateMachineBehaviour {
public:
  Engine::CallbackList roarStateEnter;
  Engine::CallbackList roarStateExit;

  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Reflect(Engine::TypeBuilder<TRexRoarBehaviour>& t);
};

}  // namespace Gameplay::Animations
