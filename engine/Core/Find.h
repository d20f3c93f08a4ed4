#pragma once
// Scene-wide lookups over the loaded scenes (the persistent scene included).
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"

namespace Engine {

// The first component of type T on an active object (any object when asked), scene by scene.
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
  World* world = World::Current();
  if (!world) return nullptr;
  for (auto& scene : world->scenes().loadedScenes())
    for (Transform* root : scene->RootTransforms())
      if (T* found = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> all;
  World* world = World::Current();
  if (!world) return all;
  for (auto& scene : world->scenes().loadedScenes())
    for (Transform* root : scene->RootTransforms()) root->gameObject()->GetComponentsInChildren(all, includeInactive);
  return all;
}

}  // namespace Engine
