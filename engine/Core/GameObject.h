#pragma once
// A node of a scene: name, active flag, tag, layer, a transform and components. The scene owns
// its objects; an object owns its components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Scene;
class TypeInfo;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
public:
  // Creates an object in `scene` (the active scene when null), active, untagged, layer 0.
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  ~GameObject() override;

  [[nodiscard]] Transform* transform() const noexcept { return _transform; }
  [[nodiscard]] Scene* scene() const noexcept { return _scene; }

  [[nodiscard]] bool activeSelf() const noexcept { return _activeSelf; }
  [[nodiscard]] bool activeInHierarchy() const noexcept { return _activeInHierarchy; }
  // Activating wakes the behaviours that never woke (Awake, OnEnable); deactivating calls
  // OnDisable and stops their routines, for this object and every child that changes state.
  void SetActive(bool value);

  [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
  [[nodiscard]] int layer() const noexcept { return _layer; }
  void SetLayer(int layer);

  // Components, the transform first, in the order they were added.
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return _components; }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = As<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = As<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy && !_inTemplate) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy && !_inTemplate) return;
    GetComponents(out);
    for (Transform* child : _transform->children()) child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), nullptr);
    return raw;
  }
  // Adds an already constructed component (used by content loading and cloning).
  Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);

  // True for objects of the template store: they never run and never wake.
  [[nodiscard]] bool IsTemplate() const noexcept { return _inTemplate; }

private:
  // dynamic_cast, but a final type (most components) is matched by its exact type, which costs
  // a comparison instead of a walk of the class tree on every miss.
  template <class T>
  [[nodiscard]] static T* As(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

  friend class Transform;
  friend class Scene;
  friend class World;
  friend class SceneManager;
  friend struct CopyBuilder;
  friend void DontDestroyOnLoad(GameObject* object);
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component, const TypeInfo* type);
  void Reparent(GameObject* newParent);
  void MoveToScene(Scene* scene);  // this object and its children
  void RefreshActive(bool parentActive);
  void RemoveComponent(Component* component);

  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _inTemplate = false;
  bool _destroying = false;
  bool _constructing = false;  // a copy being built: asleep until complete
  std::size_t _sceneSlot = 0;  // index in the owning scene's object list
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine
