/*
 * Passes the T-Rex logic's commands to the skin's animator as parameters, and turns the state
 * hashes reported back into coarse states and events. Commands go out through SkinAnimator(),
 * while reports come in through EnteredState() and ExitedState().
 */
#include "game/Gameplay/Animations/TRexAnimator.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Animations {

void TRexAnimator::Start() {
  (void)SkinAnimator();
}

Engine::Animator* TRexAnimator::SkinAnimator() {
  // Retried at each call until an animator is found; a command given before that is dropped, not
  // queued.
  if (!_animator) _animator = gameObject()->GetComponentInChildren<Engine::Animator>(true);
  return _animator.Get();
}

void TRexAnimator::PlayDeath() {
  if (auto* animator = SkinAnimator()) animator->SetTrigger(Dead);
}
void TRexAnimator::PlayRoar() {
  if (auto* animator = SkinAnimator()) animator->SetTrigger(Roar);
}
void TRexAnimator::PlayAttack() {
  // A bool, unlike the triggers above: it stays set until StopAttack() clears it.
  if (auto* animator = SkinAnimator()) animator->SetBool(IsAttacking, true);
}
void TRexAnimator::StopAttack() {
  if (auto* animator = SkinAnimator()) animator->SetBool(IsAttacking, false);
}
void TRexAnimator::Move(float speed) {
  if (auto* animator = SkinAnimator()) animator->SetFloat(RunningSpeed, speed);
}

TRexAnimator::AnimatorState TRexAnimator::StateFor(int stateHash) const noexcept {
  if (stateHash == _locomotionStateHash) return AnimatorState::Locomotion;
  if (stateHash == _attackStateHash) return AnimatorState::Attack;
  if (stateHash == _deathStateHash) return AnimatorState::Died;
  if (stateHash == _roaringStateHash) return AnimatorState::Roar;
  // A state other than these four is still reported, as Unknown.
  return AnimatorState::Unknown;
}

void TRexAnimator::EnteredState(int stateHash) {
  // Stored before the event, so a listener that calls State() sees the new state.
  _state = StateFor(stateHash);
  StateEntered.Invoke(_state);
}

void TRexAnimator::ExitedState(int stateHash) {
  // Leaves _state alone: it names the last state entered, even after that state's exit.
  StateExited.Invoke(StateFor(stateHash));
}

void TRexAnimator::Reflect(Engine::TypeBuilder<TRexAnimator>& t) {
  t.Base<Engine::Behaviour>()
      .Method("PlayDeath", &TRexAnimator::PlayDeath)
      .Method("PlayRoar", &TRexAnimator::PlayRoar)
      .Method("PlayAttack", &TRexAnimator::PlayAttack)
      .Method("StopAttack", &TRexAnimator::StopAttack);
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::TRexAnimator, "TRexAnimator")
