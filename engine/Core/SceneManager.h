#pragma once
// Scenes by build index. Loading is asynchronous: progress climbs to 0.9 over a few frames and
// stays there while activation is held back; once allowed, the scene is built at the start of the
// next frame (replacing every other scene but the persistent one in single mode) and the
// operation reports done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"

namespace Engine {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
  [[nodiscard]] float progress() const noexcept { return _progress; }
  [[nodiscard]] bool isDone() const noexcept { return _done; }
  [[nodiscard]] bool allowSceneActivation() const noexcept { return _allowActivation; }
  void SetAllowSceneActivation(bool allow) noexcept { _allowActivation = allow; }
  Event<> completed;

private:
  friend class SceneManager;
  int _buildIndex = -1;
  LoadSceneMode _mode = LoadSceneMode::Single;
  float _progress = 0.0f;
  bool _allowActivation = true;
  bool _done = false;
};

class SceneManager {
public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Scene names in build order: the build index is the position in this list.
  void SetBuildScenes(std::vector<std::string> names);
  [[nodiscard]] int sceneCountInBuildSettings() const noexcept { return static_cast<int>(_buildScenes.size()); }
  [[nodiscard]] const std::string& SceneNameByBuildIndex(int index) const;
  // Fills a scene just created by a load (the content system instantiates its objects).
  void SetSceneBuilder(std::function<void(Scene&)> builder) { _builder = std::move(builder); }

  [[nodiscard]] Scene* GetActiveScene() const noexcept { return _active; }
  void SetActiveScene(Scene* scene) noexcept { _active = scene; }
  [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& loadedScenes() const noexcept { return _scenes; }
  [[nodiscard]] Scene* GetSceneByBuildIndex(int index) const;

  // Loads at once (used before the first frame and by tools).
  Scene* LoadSceneImmediate(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at the start of the next frame.
  std::shared_ptr<AsyncOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

  // Raised after a scene has been built.
  Event<Scene&> sceneLoaded;

  // --- used by the world ---
  void Update();  // once per frame, before pending Starts
  Scene* CreateScene(std::string name, int buildIndex);
  void UnloadAll(bool keepPersistent);
  [[nodiscard]] Scene* persistentScene();

private:
  Scene* Activate(int buildIndex, LoadSceneMode mode);

  World& _world;
  std::vector<std::string> _buildScenes;
  std::function<void(Scene&)> _builder;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _active = nullptr;
  Scene* _persistent = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> _pending;
};

}  // namespace Engine
