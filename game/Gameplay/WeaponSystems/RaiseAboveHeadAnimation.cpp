/*
 * Plays a raise as a timed sequence: the entry methods set the animator and choose what is shown,
 * then hand over to one shared coroutine that switches the cameras, ends the pose and fires the
 * matching end event. A call made while the animator is already in the roar state is ignored.
 */
#include "game/Gameplay/WeaponSystems/RaiseAboveHeadAnimation.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"

namespace Gameplay::WeaponSystems {

// Looks at layer 0 only. Without an animator the answer is false, so a raise still runs its camera
// part.
bool RaiseAboveHeadAnimation::Roaring() const {
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(Roar);
}

void RaiseAboveHeadAnimation::ShowWeapon() {
  if (weaponPickaxeSwitcher) weaponPickaxeSwitcher->ShowWeapon();
}

void RaiseAboveHeadAnimation::RaiseWeaponAboveHead() {
  if (Roaring()) return;
  // With an enemy ahead, or without a visual input, the pose is skipped and the animator is not
  // claimed, but the weapon is still shown and the camera sequence still runs.
  if (visualInput && !visualInput->enemyAhead) {
    if (animator) animator->SetTrigger(Roar);
    visualInput->animatorBusy = true;
  }
  ShowWeapon();
  if (gameObject()->activeInHierarchy()) StartCoroutine(CameraAccent(&endWeaponRaise));
}

void RaiseAboveHeadAnimation::RaisePickaxeAboveHead() {
  if (Roaring()) return;
  if (animator) animator->SetBool(Roar, true);
  if (weaponPickaxeSwitcher) weaponPickaxeSwitcher->ShowPickaxe();
  if (gameObject()->activeInHierarchy()) StartCoroutine(CameraAccent(&endPickaxeRaise));
}

// The event is passed by pointer to a member of this component, so it must stay alive until the
// routine ends. With a blend of 0.5 seconds, the close camera starts at 0, the usual camera at
// 0.5, and the end event fires at 1.0.
Engine::Routine RaiseAboveHeadAnimation::CameraAccent(Engine::CallbackList* endEvent) {
  enableCloseCamera.Invoke();
  co_await Engine::WaitForSeconds(cameraBlendDuration);
  enableUsualCamera.Invoke();
  if (animator) animator->SetBool(Roar, false);
  co_await Engine::WaitForSeconds(cameraBlendDuration);
  // After a pickaxe raise this brings the weapon back into view, and it happens before the end
  // event so that listeners find the weapon shown.
  ShowWeapon();
  endEvent->Invoke();
  if (visualInput) visualInput->animatorBusy = false;
}

void RaiseAboveHeadAnimation::Reflect(Engine::TypeBuilder<RaiseAboveHeadAnimation>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponPickaxeSwitcher", &RaiseAboveHeadAnimation::weaponPickaxeSwitcher)
      .Field("animator", &RaiseAboveHeadAnimation::animator)
      .Field("cameraBlendDuration", &RaiseAboveHeadAnimation::cameraBlendDuration)
      .NonNegative()
      .Field("visualInput", &RaiseAboveHeadAnimation::visualInput)
      .Field("enableCloseCamera", &RaiseAboveHeadAnimation::enableCloseCamera)
      .Field("enableUsualCamera", &RaiseAboveHeadAnimation::enableUsualCamera)
      .Field("endWeaponRaise", &RaiseAboveHeadAnimation::endWeaponRaise)
      .Field("endPickaxeRaise", &RaiseAboveHeadAnimation::endPickaxeRaise)
      .Method("RaiseWeaponAboveHead", &RaiseAboveHeadAnimation::RaiseWeaponAboveHead)
      .Method("RaisePickaxeAboveHead", &RaiseAboveHeadAnimation::RaisePickaxeAboveHead);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::RaiseAboveHeadAnimation, "RaiseAboveHeadAnimation")
