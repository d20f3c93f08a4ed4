#pragma once
// A component lives on exactly one GameObject, which owns it.
#include <vector>

#include "engine/Core/Object.h"

namespace Engine {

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

  // True for behaviours: activation and destruction visit every component and ask this instead
  // of a dynamic_cast.
  [[nodiscard]] bool IsBehaviour() const noexcept { return _isBehaviour; }

protected:
  struct BehaviourTag {};
  explicit Component(BehaviourTag /*tag*/) noexcept : _isBehaviour(true) {}

private:
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  const TypeInfo* _type = nullptr;
  bool _isBehaviour = false;
};

}  // namespace Engine
