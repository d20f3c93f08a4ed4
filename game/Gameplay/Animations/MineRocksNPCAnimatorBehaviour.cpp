/*
 * Keeps the pickaxe model shown for as long as the state updates and brings the weapon back on
 * exit. All three callbacks first make sure the switcher is known, so it may turn up after the
 * state was entered.
 */
#include "game/Gameplay/Animations/MineRocksNPCAnimatorBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"

namespace Gameplay::Animations {

void MineRocksNPCAnimatorBehaviour::FindSwitcher(Engine::Animator& animator) {
  // Searches only while the reference is empty, and only on the animator's own object; callers
  // still check the result, as there may be none.
  if (!_switcher) _switcher = animator.GetComponent<WeaponSystems::WeaponPickaxeSwitcher>();
}

void MineRocksNPCAnimatorBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  FindSwitcher(animator);
}

void MineRocksNPCAnimatorBehaviour::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  FindSwitcher(animator);
  // Repeated at every update, so the pickaxe returns if something else changes the model
  // meanwhile.
  if (_switcher) _switcher->ShowPickaxe();
}

void MineRocksNPCAnimatorBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  FindSwitcher(animator);
  if (_switcher) _switcher->ShowWeapon();
}

void MineRocksNPCAnimatorBehaviour::Reflect(Engine::TypeBuilder<MineRocksNPCAnimatorBehaviour>& t) {
  t.Base<Engine::StateMachineBehaviour>();
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::MineRocksNPCAnimatorBehaviour, "MineRocksNPCAnimatorBehaviour")
