#pragma once
// On the T-Rex's attack state: the time spent attacking adds up across visits, and once it passes
// tRexRoarEachNSeconds the sum starts again and the "Roar" trigger is set.
#include "engine/Animation/Animator.h"
#include "engine/Animation/StateMachineBehaviour.h"

namespace Gameplay::Animations {

class TRexRoarAfterSeveralAttacks final : public Engine::StateMachineBehaviour {
public:
  int tRexRoarEachNSeconds = 6;

  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  // Adds one frame of attacking; true when it sets the trigger.
  bool AddAttackTime(Engine::Animator& animator, float seconds);
  void ResetAttackTimer() noexcept { _cumulativeAttackTime = 0.0f; }
  [[nodiscard]] float CumulativeAttackTime() const noexcept { return _cumulativeAttackTime; }

  static void Reflect(Engine::TypeBuilder<TRexRoarAfterSeveralAttacks>& t);

private:
  static inline const int Roar = Engine::Animator::StringToHash("Roar");
  float _cumulativeAttackTime = 0.0f;
};

}  // namespace Gameplay::Animations
