#pragma once
// Copies of objects and templates. The copy's references into the copied tree point at the
// copies; references to anything else (assets, other objects) stay shared. The whole copy is
// built before any of it wakes, so Awake/OnEnable see complete references. A copy of an
// inactive original is born inactive.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"

namespace Engine {

class Scene;

struct InstantiateParams {
  Transform* parent = nullptr;
  bool hasPose = false;  // place at position/rotation (world space)
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool worldPositionStays = false;  // with a parent and no pose: keep the original's world pose
  Scene* scene = nullptr;           // root copies go to the active scene unless set
};

GameObject* InstantiateObject(const GameObject& original, const InstantiateParams& params);

// The forms game code uses.
inline GameObject* Instantiate(const GameObject& original) {
  return InstantiateObject(original, {});
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace = false) {
  InstantiateParams p;
  p.parent = parent;
  p.worldPositionStays = instantiateInWorldSpace;
  return InstantiateObject(original, p);
}
inline GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent = nullptr) {
  InstantiateParams p;
  p.parent = parent;
  p.hasPose = true;
  p.position = position;
  p.rotation = rotation;
  return InstantiateObject(original, p);
}

// Copies the component's whole object and returns the matching component of the copy.
Component* InstantiateComponent(const Component& original, const InstantiateParams& params,
                                GameObject** copyRoot = nullptr);

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent = nullptr,
                                                        bool instantiateInWorldSpace = false) {
  InstantiateParams p;
  p.parent = parent;
  p.worldPositionStays = instantiateInWorldSpace;
  return static_cast<T*>(InstantiateComponent(original, p));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, glm::vec3 position, glm::quat rotation,
                                                        Transform* parent = nullptr) {
  InstantiateParams p;
  p.parent = parent;
  p.hasPose = true;
  p.position = position;
  p.rotation = rotation;
  return static_cast<T*>(InstantiateComponent(original, p));
}

}  // namespace Engine
