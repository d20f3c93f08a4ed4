/*
 * Keeps a canvas group's alpha and the object's active state in step, either at once or through a
 * gradual fade. The fade is a coroutine held in _fading, and each public method stops the earlier
 * one so that it does not go on changing alpha.
 */
#include "game/GameUI/FadeScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace GameUI {
namespace {
constexpr float kAutoOffSeconds = 5.0f;
constexpr float kFadeStep = 0.03f;
constexpr float kTransparent = 0.0001f;
}  // namespace

void FadeScreen::Awake() {
  Engine::DontDestroyOnLoad(gameObject());
}

void FadeScreen::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

// Without a canvas group this gives 0, so the fade loop ends at its first test and the object is
// deactivated.
float FadeScreen::Alpha() const {
  return canvasGroup ? canvasGroup->alpha : 0.0f;
}

void FadeScreen::FadeOutInstant() {
  StopCoroutine(_fading);
  SetAlpha(1.0f);
  gameObject()->SetActive(true);
  // The countdown is a delayed call: it keeps running while the screen is inactive.
  CancelInvoke("AutoOff");
  Invoke(
      "AutoOff",
      [this] {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
      },
      kAutoOffSeconds);
}

void FadeScreen::FadeIn() {
  SetAlpha(1.0f);
  gameObject()->SetActive(true);
  StopCoroutine(_fading);
  _fading = StartCoroutine(FadeInRoutine());
}

Engine::Routine FadeScreen::FadeInRoutine() {
  // From 1.0, 33 steps of 0.03 leave about 0.01 and the 34th is clamped to 0, so the length
  // depends on the frame rate.
  while (Alpha() > kTransparent) {
    co_await Engine::WaitForEndOfFrame();
    SetAlpha(std::max(0.0f, Alpha() - kFadeStep));
  }
  gameObject()->SetActive(false);
}

void FadeScreen::FadeInInstant() {
  StopCoroutine(_fading);
  SetAlpha(0.0f);
  gameObject()->SetActive(false);
}

void FadeScreen::Reflect(Engine::TypeBuilder<FadeScreen>& t) {
  t.Base<Engine::Behaviour>().Field("canvasGroup", &FadeScreen::canvasGroup);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::FadeScreen, "FadeScreen")
