/*
 * Creates, activates and unloads scenes by build index. Load requests queue up as operations, and
 * Update advances the front one until it may activate; LoadSceneImmediate skips the queue. Both
 * routes end in Activate, which unloads old scenes in single mode, creates the new one, runs the
 * builder and then raises sceneLoaded.
 */
#include "engine/Core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/World.h"

namespace Engine {

SceneManager::SceneManager(World& world) : _world(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildScenes(std::vector<std::string> names) {
  _buildScenes = std::move(names);
}

const std::string& SceneManager::SceneNameByBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(_buildScenes.size()))
    throw std::out_of_range("no scene with build index " + std::to_string(index));
  return _buildScenes[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByBuildIndex(int index) const {
  // If the same index was loaded more than once, the oldest scene still loaded is returned.
  for (auto& s : _scenes)
    if (s->buildIndex() == index && s.get() != _persistent) return s.get();
  return nullptr;
}

Scene* SceneManager::CreateScene(std::string name, int buildIndex) {
  _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, true));
  return _scenes.back().get();
}

Scene* SceneManager::persistentScene() {
  // Created on first use. Index -1 can't clash with a build scene, since those count from 0.
  if (!_persistent) _persistent = CreateScene("DontDestroyOnLoad", -1);
  return _persistent;
}

void SceneManager::UnloadAll(bool keepPersistent) {
  for (auto it = _scenes.begin(); it != _scenes.end();) {
    Scene* scene = it->get();
    if (keepPersistent && scene == _persistent) {
      ++it;
      continue;
    }
    // Destroy root by root; a root's OnDestroy may destroy other roots.
    while (!scene->_roots.empty()) _world.DestroyImmediate(scene->_roots.front()->gameObject());
    scene->_loaded = false;
    // Both pointers are cleared before the erase frees the scene, so neither is left dangling.
    if (_active == scene) _active = nullptr;
    if (_persistent == scene) _persistent = nullptr;
    it = _scenes.erase(it);
  }
}

Scene* SceneManager::Activate(int buildIndex, LoadSceneMode mode) {
  // Looked up before anything is unloaded, so a bad index throws with the current scenes intact.
  const std::string& name = SceneNameByBuildIndex(buildIndex);
  if (mode == LoadSceneMode::Single) UnloadAll(true);
  Scene* scene = CreateScene(name, buildIndex);
  // An additive load becomes the active scene only when there is none.
  if (mode == LoadSceneMode::Single || !_active) _active = scene;
  if (_builder) _builder(*scene);
  sceneLoaded.Invoke(*scene);
  return scene;
}

Scene* SceneManager::LoadSceneImmediate(int buildIndex, LoadSceneMode mode) {
  World* saved = World::Current();
  // The builder and the sceneLoaded handlers run with this manager's world as the current one.
  _world.MakeCurrent();
  Scene* scene = Activate(buildIndex, mode);
  if (saved) saved->MakeCurrent();
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  auto op = LoadSceneAsync(buildIndex, mode);
  // Starts at the activation threshold, so the climb is skipped and the first Update to find it at
  // the front can activate it.
  op->_progress = 0.9f;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  (void)SceneNameByBuildIndex(buildIndex);  // throws for an unknown index, as the caller's fault
  auto op = std::make_shared<AsyncOperation>();
  op->_buildIndex = buildIndex;
  op->_mode = mode;
  _pending.push_back(op);
  return op;
}

void SceneManager::Update() {
  if (_pending.empty()) return;
  // One load at a time, in request order.
  auto op = _pending.front();
  // From 0, three updates give 0.3, 0.6 and 0.9, and the fourth can activate.
  if (op->_progress < 0.9f) {
    op->_progress = std::min(0.9f, op->_progress + 0.3f);
    return;
  }
  // An operation held back here also holds up every request queued behind it.
  if (!op->_allowActivation) return;
  // Taken off the queue before activation, so loads requested by the builder or handlers queue up
  // normally; the local pointer keeps the operation alive.
  _pending.erase(_pending.begin());
  Activate(op->_buildIndex, op->_mode);
  op->_progress = 1.0f;
  op->_done = true;
  op->completed.Invoke();
}

}  // namespace Engine
