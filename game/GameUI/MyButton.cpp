/*
 * Routes each click by the interactable flag: an accepted one raises OnClick, a refused one plays
 * the error shake and raises OnRefusedClick. SetInteractable() changes the flag, the sprite and
 * the matching event together. The shake lives in one tween handle, which is completed before a
 * new shake starts, on becoming interactable and on destruction.
 */
#include "game/GameUI/MyButton.h"

#include <vector>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Gameplay/Shop/TweenUIAnimations.h"
#include "game/Harbinvale/MyVibration.h"

namespace GameUI {

using Gameplay::Shop::TweenUIAnimations;

// The first and last offsets are zero, so a completed shake leaves the button where it began.
const glm::vec3 MyButton::AnimationPath[4] = {
    {0.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};

void MyButton::Start() {
  // A state chosen before Start() ran is kept; only an untouched button becomes interactable by
  // default.
  if (!_isSet) SetInteractable(true);
}

void MyButton::SetInteractable(bool isInteractable) {
  _isSet = true;
  _interactable = isInteractable;
  if (isInteractable) {
    // A button that has just become usable must not go on showing the refusal.
    TweenUIAnimations::TryCompleteAndKillTween(_errorShakeTween);
    OnBecomeInteractable.Invoke();
  } else {
    OnBecomeNonInteractable.Invoke();
  }
  // The sprite changes only when both names are set; with one missing, the image would have no way
  // back to its other look.
  if (Engine::Image* shown = image.Get(); shown && !usualSprite.empty() && !inactiveSprite.empty())
    shown->sprite = isInteractable ? usualSprite : inactiveSprite;
}

void MyButton::Click() {
  if (_interactable) {
    OnClick.Invoke();
    Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::LightImpact);
    return;
  }
  // Completing the old shake first puts the button back in place, so quick repeated clicks do not
  // shift it.
  TweenUIAnimations::TryCompleteAndKillTween(_errorShakeTween);
  StartErrorShake();
  OnRefusedClick.Invoke();
}

void MyButton::OnPointerClick(Engine::PointerEventData&) {
  Click();
}

void MyButton::StartErrorShake() {
  Engine::Log::Info("StartErrorShake");
  // Overwrites the handle without ending a running shake, so callers complete the old one first,
  // as Click() and RestartErrorShake() do.
  _errorShakeTween = TweenUIAnimations::SequenceUIButtonClickError(
      *gameObject(), animationDuration.Value(),
      std::vector<glm::vec3>(std::begin(AnimationPath), std::end(AnimationPath)), buttonBackgroundImage.Get(),
      inactiveSprite, errorColor);
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::Failure);
}

void MyButton::RestartErrorShake() {
  // The path runs from where the button stands: a shake cut short would leave it off its place,
  // and the new one would end there. Completed first, it is back home before it starts again.
  TweenUIAnimations::TryCompleteAndKillTween(_errorShakeTween);
  StartErrorShake();
}

void MyButton::StopErrorShake() {
  TweenUIAnimations::TryCompleteAndKillTween(_errorShakeTween);
}

void MyButton::Reflect(Engine::TypeBuilder<MyButton>& t) {
  t.Base<Engine::Behaviour>()
      .Field("image", &MyButton::image)
      .Field("usualSprite", &MyButton::usualSprite)
      .Field("inactiveSprite", &MyButton::inactiveSprite)
      .Field("animationDuration", &MyButton::animationDuration)
      .Field("buttonBackgroundImage", &MyButton::buttonBackgroundImage)
      .Field("errorColor", &MyButton::errorColor)
      .Method("Click", &MyButton::Click);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::MyButton, "MyButton")
