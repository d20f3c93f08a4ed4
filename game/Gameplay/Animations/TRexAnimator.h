#pragma once
// The T-Rex's animator as its logic sees it: the parameters it sets (attack, running speed, roar,
// death) and the coarse state the skin's animator last entered.
#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/AnimatorState.h"
#include "game/Gameplay/Animations/IAnimationStateReader.h"

namespace Gameplay::Animations {

class TRexAnimator final : public Engine::Behaviour, public IAnimationStateReader {
public:
  using AnimatorState = Common::ConstantsAndEnums::AnimatorState;

  static inline const int IsAttacking = Engine::Animator::StringToHash("isAttacking");
  static inline const int RunningSpeed = Engine::Animator::StringToHash("RunningSpeed");
  static inline const int Roar = Engine::Animator::StringToHash("Roar");
  static inline const int Dead = Engine::Animator::StringToHash("Dead");

  Engine::Event<AnimatorState> StateEntered;
  Engine::Event<AnimatorState> StateExited;

  void PlayDeath();
  void PlayRoar();
  void PlayAttack();
  void StopAttack();
  void Move(float speed);

  [[nodiscard]] AnimatorState StateFor(int stateHash) const noexcept;
  void EnteredState(int stateHash) override;
  void ExitedState(int stateHash) override;
  [[nodiscard]] AnimatorState State() const noexcept { return _state; }

  static void Reflect(Engine::TypeBuilder<TRexAnimator>& t);

protected:
  void Start() override;

private:
  // The skin is created under the root after the template is copied, so it is found late.
  Engine::Animator* SkinAnimator();

  const int _attackStateHash = Engine::Animator::StringToHash("TRex_Attack");
  const int _locomotionStateHash = Engine::Animator::StringToHash("Locomotion");
  const int _deathStateHash = Engine::Animator::StringToHash("TRex_Death");
  const int _roaringStateHash = Engine::Animator::StringToHash("T-Rex_Roar");
  Engine::Ref<Engine::Animator> _animator;
  AnimatorState _state = AnimatorState::Unknown;
};

}  // namespace Gameplay::Animations
