/*
 * Runs a scene load as a chain of routines: LoadScene starts the fade-in and the asynchronous
 * load, waits for Progress to fill the bar and activate the scene, then starts the fade-out and
 * reports back. The routines share _sceneLoader and _elapsed, so one load must finish before the
 * next begins.
 */
#include "game/Infrastructure/LoadingScreen.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Tweens.h"

namespace Infrastructure {
namespace {
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void LoadingScreen::Start() {
  Engine::DontDestroyOnLoad(gameObject());
}

void LoadingScreen::LoadSceneByIndex(int sceneIndexToLoad, std::function<void()> onLoaded) {
  StartCoroutine(LoadScene(sceneIndexToLoad, std::move(onLoaded)));
}

Engine::Routine LoadingScreen::LoadScene(int sceneIndex, std::function<void()> onLoaded) {
  Engine::World* world = Engine::World::Current();
  Engine::Scene* active = world->scenes().GetActiveScene();
  if (active && active->buildIndex() == sceneIndex) {
    if (onLoaded) onLoaded();
    co_return;
  }
  StartCoroutine(Fade(1.0f));
  _sceneLoader = world->scenes().LoadSceneAsync(sceneIndex, Engine::LoadSceneMode::Single);
  // Holds the loaded scene back until Progress has filled the bar; without this it could replace
  // the old scene before the minimum time is up.
  _sceneLoader->SetAllowSceneActivation(false);
  _elapsed = 0.0f;
  co_await Progress();
  // This fade is not awaited, so onLoaded does not wait for the screen to clear.
  StartCoroutine(Fade(0.0f));
  if (onLoaded) onLoaded();
}

Engine::Routine LoadingScreen::Progress() {
  bool firstFrame = true;
  for (;;) {
    // The delta of the first frame covers time before the load began, so counting starts one frame
    // later.
    if (!firstFrame) _elapsed += Engine::Time::deltaTime();
    firstFrame = false;
    // A product of two ratios, so the bar is full only when the minimum time has passed and
    // progress has reached 0.9. With minLoadingTime 1, 0.5 s elapsed and progress 0.45, it shows
    // 0.5 * 0.5 = 0.25.
    const float bar = Clamp01(_elapsed / minLoadingTime) * Clamp01(_sceneLoader->progress() / 0.9f);
    SetBar(bar);
    if (bar >= 1.0f) break;
    co_await Engine::NextFrame();
  }
  SetBar(Clamp01(_sceneLoader->progress() / 0.9f));
  _sceneLoader->SetAllowSceneActivation(true);
  while (!_sceneLoader->isDone()) co_await Engine::NextFrame();
}

Engine::Routine LoadingScreen::Fade(float targetAlpha) {
  if (!canvasGroup) co_return;
  // The tween's callbacks hold their own Ref and test it on every call, because the canvas group
  // may be destroyed while the tween runs.
  Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
  Engine::Tween tween = Engine::Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                                                  [group](float a) {
                                                    if (group) group->alpha = a;
                                                  },
                                                  targetAlpha, fadeDuration);
  tween.SetTarget(Engine::Ref<Engine::Object>(group.Get()));
  co_await Engine::WaitWhile([tween] { return tween.IsActive(); });
}

void LoadingScreen::SetBar(float value) {
  if (progressBar) progressBar->SetValue(value);
}

void LoadingScreen::Reflect(Engine::TypeBuilder<LoadingScreen>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvasGroup", &LoadingScreen::canvasGroup)
      .Field("fadeDuration", &LoadingScreen::fadeDuration)
      .NonNegative()
      .Field("progressBar", &LoadingScreen::progressBar)
      .Field("minLoadingTime", &LoadingScreen::minLoadingTime)
      .NonNegative();
}

}  // namespace Infrastructure

ENGINE_REGISTER_TYPE(Infrastructure::LoadingScreen, "LoadingScreen")
