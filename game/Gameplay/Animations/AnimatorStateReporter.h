#pragma once
// On an animator state: reports the state's entry and exit to the first IAnimationStateReader on
// the animator's object or its parents (looked up at every call: the behaviour is shared by
// nothing but its own animator, yet the reader may come and go).
#include "engine/Animation/StateMachineBehaviour.h"

namespace Gameplay::Animations {

class AnimatorStateReporter final : public Engine::StateMachineBehaviour {
public:
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Reflect(Engine::TypeBuilder<AnimatorStateReporter>& t);
};

}  // namespace Gameplay::Animations
