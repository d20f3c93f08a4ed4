/*
 * Keeps the player's visible model and active tool in step with the mining state: pickaxe during
 * updates, weapon model and axe on exit. The switcher handles the model and the equipment the
 * tool, and each is used on its own if the other is absent.
 */
#include "game/Gameplay/Animations/MineRocksPlayerAnimatorBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"

namespace Gameplay::Animations {

// Looks up each reference separately and only while it is empty, so one missing component does not
// hold back the other.
void MineRocksPlayerAnimatorBehaviour::FindTools(Engine::Animator& animator) {
  if (!_switcher) _switcher = animator.GetComponent<WeaponSystems::WeaponPickaxeSwitcher>();
  if (!_equipment) _equipment = animator.GetComponent<WeaponSystems::EquipmentPlayer>();
}

void MineRocksPlayerAnimatorBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  FindTools(animator);
}

void MineRocksPlayerAnimatorBehaviour::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                                     int) {
  FindTools(animator);  // the tools may have been rebuilt since the state was entered
  if (_switcher) _switcher->ShowPickaxe();
  if (_equipment) _equipment->ActivatePickaxe();
}

void MineRocksPlayerAnimatorBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  // Looked up once more, because the exit must restore the weapon and axe even if a reference was
  // lost after the last update.
  FindTools(animator);
  if (_switcher) _switcher->ShowWeapon();
  if (_equipment) _equipment->ActivateAxe();
}

void MineRocksPlayerAnimatorBehaviour::Reflect(Engine::TypeBuilder<MineRocksPlayerAnimatorBehaviour>& t) {
  t.Base<Engine::StateMachineBehaviour>();
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::MineRocksPlayerAnimatorBehaviour, "MineRocksPlayerAnimatorBehaviour")
