/*
 * Drives a button's shake tween from four events: the button becoming interactable or the canvas
 * being shown tries to restart it, and the opposite events stop it. Restarts go through
 * TryRestartShake, which checks the shop switch and the button, then kills the old tween before
 * starting a new one. The handle in _tween is the state these paths share.
 */
#include "game/Gameplay/Shop/ButtonShakeAnimation.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/GameUI/MyButton.h"
#include "game/Gameplay/Shop/CanvasController.h"
#include "game/Gameplay/Shop/TweenUIAnimations.h"

namespace Gameplay::Shop {

void ButtonShakeAnimation::Awake() {
  Engine::Ref<ButtonShakeAnimation> self(this);
  auto restart = [self] {
    if (self) self->TryRestartShake();
  };
  auto stop = [self] {
    if (self) self->StopShake();
  };
  // The button and the controller are subscribed to independently, so if one is missing the
  // other's events still work.
  if (GameUI::MyButton* button = buttonScript.Get()) {
    _interactable = button->OnBecomeInteractable.Subscribe(restart);
    _nonInteractable = button->OnBecomeNonInteractable.Subscribe(stop);
  }
  if (CanvasController* controller = canvasEnablerDisabler.Get()) {
    _shown = controller->OnShow.Subscribe(restart);
    _hidden = controller->OnHide.Subscribe(stop);
  }
}

void ButtonShakeAnimation::OnDestroy() {
  // The shaken object can be a different one that outlives this component, so the tween is stopped
  // explicitly.
  StopShake();
  _interactable.Reset();
  _nonInteractable.Reset();
  _shown.Reset();
  _hidden.Reset();
}

void ButtonShakeAnimation::TryRestartShake() {
  const CanvasController* shop = shopUI.Get();
  const GameUI::MyButton* button = buttonScript.Get();
  // Each event reports only one of the two conditions: the shop can open while the button is not
  // interactable, and the button can become interactable while the shop is closed. Both are
  // therefore tested on every attempt.
  if (!shop || !shop->enabled() || !button || !button->IsInteractable()) return;
  StopShake();
  StartShake();
}

// Does not stop a running shake. Call StopShake first, as TryRestartShake does, because _tween
// holds just one handle. The duration, force and other settings are read at each start, so a
// changed value takes effect at the next restart. Without objectToAnimate, the component's own
// object shakes.
void ButtonShakeAnimation::StartShake() {
  Engine::GameObject* shaken = objectToAnimate ? objectToAnimate.Get() : gameObject();
  _tween = TweenUIAnimations::SequenceUICalmShake(*shaken, animationDuration.Value(), animationStartDelay,
                                                  animationForce.Value(), animationVibrato.Value(),
                                                  animationElasticity.Value());
}

void ButtonShakeAnimation::StopShake() {
  _tween.Kill();
}

void ButtonShakeAnimation::Reflect(Engine::TypeBuilder<ButtonShakeAnimation>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvasEnablerDisabler", &ButtonShakeAnimation::canvasEnablerDisabler)
      .Field("shopUI", &ButtonShakeAnimation::shopUI)
      .Field("objectToAnimate", &ButtonShakeAnimation::objectToAnimate)
      .Field("buttonScript", &ButtonShakeAnimation::buttonScript)
      .Field("animationDuration", &ButtonShakeAnimation::animationDuration)
      .Field("animationForce", &ButtonShakeAnimation::animationForce)
      .Field("animationElasticity", &ButtonShakeAnimation::animationElasticity)
      .Field("animationVibrato", &ButtonShakeAnimation::animationVibrato)
      .Field("animationStartDelay", &ButtonShakeAnimation::animationStartDelay);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ButtonShakeAnimation, "ButtonShakeAnimation")
