#pragma once
// Base of everything that has a name and an identity and may be destroyed: scene objects,
// components, data assets, templates. Weak handles (`Ref<T>`) read as empty once the target
// is destroyed, which is how "if the target still exists" is written: `if (target)`.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Object;

// Shared between an object and every weak handle to it; `object` is cleared on destruction.
struct ObjectControl {
  Object* object = nullptr;
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::string& name() const noexcept { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  [[nodiscard]] int GetInstanceID() const noexcept { return _instanceId; }

  // True once Destroy took effect (or DestroyImmediate ran); the memory may still be alive
  // until the end of the frame, but no handle will hand it out.
  [[nodiscard]] bool IsDestroyed() const noexcept { return _control->object == nullptr; }
  [[nodiscard]] const std::shared_ptr<ObjectControl>& Control() const noexcept { return _control; }

protected:
  // Called by the owner right before it frees the object: handles read as empty from now on.
  void MarkDestroyed() noexcept { _control->object = nullptr; }
  friend class World;
  friend class Scene;
  friend class GameObject;

private:
  std::string _name;
  int _instanceId;
  std::shared_ptr<ObjectControl> _control;
};

// Weak handle. Holds the typed pointer (so interfaces work) and the target's control block.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _ptr(other.RawUnchecked()), _control(other.ControlBlock()) {}

  void Reset(T* target = nullptr) {
    _ptr = target;
    _control = nullptr;
    if (target) {
      if constexpr (std::is_base_of_v<Object, T>) {
        _control = static_cast<const Object*>(target)->Control();
      } else {
        auto* object = dynamic_cast<Object*>(target);
        if (object) _control = object->Control();
      }
    }
  }

  [[nodiscard]] T* Get() const noexcept { return (_control && _control->object) ? _ptr : nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  // True when the handle was set to something, even if that target has since been destroyed.
  [[nodiscard]] bool WasSet() const noexcept { return _control != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return Get() == other.Get();
  }
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

  // For conversions between handle types; not for use as a live pointer.
  [[nodiscard]] T* RawUnchecked() const noexcept { return _ptr; }
  [[nodiscard]] const std::shared_ptr<ObjectControl>& ControlBlock() const noexcept { return _control; }

private:
  T* _ptr = nullptr;
  std::shared_ptr<ObjectControl> _control;
};

// Handle cast in the manner of dynamic_cast: empty when the target is gone or of another type.
template <class To, class From>
[[nodiscard]] Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace Engine
