#pragma once
// A component lives on exactly one GameObject, which owns it.
#include <vector>

#include "engine/Core/Object.h"

namespace Engine {

class Behaviour;
class GameObject;
class Transform;
class TypeInfo;

class Component : public Object {
public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject* gameObject() const noexcept { return _gameObject; }
  [[nodiscard]] Transform* transform() const noexcept;

  // Shortcuts to the owner's lookups.
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // The reflected type of this object, null for unregistered classes.
  [[nodiscard]] virtual const TypeInfo* Type() const noexcept { return _type; }
  // This component as a behaviour, or null: the object model asks it of every component it
  // wakes, copies or sends to sleep, where a dynamic_cast would walk the class tree each time.
  [[nodiscard]] virtual Behaviour* AsBehaviour() noexcept { return nullptr; }

private:
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  const TypeInfo* _type = nullptr;
};

}  // namespace Engine
