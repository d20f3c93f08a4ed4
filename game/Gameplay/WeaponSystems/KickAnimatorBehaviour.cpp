/*
 * Ties the hand weapon's numbers to the life of one animator state through an equipment reference
 * that is looked up on entry and then kept. If the lookup finds nothing, the update and exit steps
 * do nothing, and the next entry tries again.
 */
#include "game/Gameplay/WeaponSystems/KickAnimatorBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"

namespace Gameplay::WeaponSystems {

void KickAnimatorBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (!_equipmentPlayer) _equipmentPlayer = animator.GetComponentInParent<EquipmentPlayer>();
}

// The leg is requested on each update, not once on entry, so it is asked for again even if other
// code switched the hand during the kick.
void KickAnimatorBehaviour::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  if (EquipmentPlayer* equipment = _equipmentPlayer.Get()) equipment->ActivateLeg();
}

void KickAnimatorBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  if (EquipmentPlayer* equipment = _equipmentPlayer.Get()) equipment->ActivateAxe();
}

void KickAnimatorBehaviour::Reflect(Engine::TypeBuilder<KickAnimatorBehaviour>& t) {
  t.Base<Engine::StateMachineBehaviour>();
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::KickAnimatorBehaviour, "KickAnimatorBehaviour")
