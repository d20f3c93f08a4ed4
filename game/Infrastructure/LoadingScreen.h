#pragma once
// Loads scenes behind a fade with a progress bar, keeping the screen up for at least
// `minLoadingTime` seconds. Survives scene loads.
#include <functional>
#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Infrastructure {

class LoadingScreen final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  float fadeDuration = 0.75f;
  Engine::Ref<Engine::Slider> progressBar;
  float minLoadingTime = 1.0f;

  // Calls `onLoaded` (may be empty) once the scene is ready; at once, within this call, when the
  // scene is already the active one.
  void LoadSceneByIndex(int sceneIndexToLoad, std::function<void()> onLoaded);

  [[nodiscard]] float Elapsed() const noexcept { return _elapsed; }

  static void Reflect(Engine::TypeBuilder<LoadingScreen>& t);

protected:
  void Start() override;

private:
  Engine::Routine LoadScene(int sceneIndex, std::function<void()> onLoaded);
  Engine::Routine Progress();
  Engine::Routine Fade(float targetAlpha);
  void SetBar(float value);

  std::shared_ptr<Engine::AsyncOperation> _sceneLoader;
  float _elapsed = 0.0f;
};

}  // namespace Infrastructure
