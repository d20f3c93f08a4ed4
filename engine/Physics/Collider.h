#pragma once
// Base of the colliders: a thin component over the physics service. It attaches to the physics of
// its world in OnEnable and releases in OnDisable (no trigger exits for that: it simply leaves, and
// enters again when enabled inside). A collider belongs to the nearest enabled Rigidbody on its object or a parent
// (several colliders under one body make a compound); without one it is static, and a static collider that is moved by
// code is followed at the next physics step. Its layer is its object's layer; its size follows the transform's lossy
// scale. Trigger colliders do not push; they report OnTriggerEnter/OnTriggerExit and answer queries.
//
// Changes made through the setters take effect at the next physics step or query.
#include <memory>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Physics/PhysicsTypes.h"
#include "engine/Render/Bounds.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

// A collider's local shape before scaling: what the physics service builds.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Cone };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};  // Box; Cylinder: radius in x (and z), half height in y
  float radius = 0.5f;          // Sphere, Capsule, Cone
  float height = 2.0f;          // Capsule (end to end, hemispheres included), Cone (base to tip)
  CapsuleDirection direction = CapsuleDirection::Y;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
public:
  Collider() = default;
  ~Collider() override;

  [[nodiscard]] bool isTrigger() const noexcept { return _isTrigger; }
  void SetIsTrigger(bool value);
  // The nearest enabled Rigidbody on this object or a parent, or null.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // World-space box around the collider while it is attached (else an empty box at the transform).
  [[nodiscard]] Bounds bounds() const;
  // True between OnEnable and OnDisable, while the collider is part of a physics world.
  [[nodiscard]] bool IsAttached() const noexcept;
  [[nodiscard]] virtual ColliderShape Shape() const = 0;

  static void Reflect(TypeBuilder<Collider>& t);

  void OnEnable() override;
  void OnDisable() override;

protected:
  // Derived setters call this so the physics service rebuilds the shape.
  void ShapeChanged();
  [[nodiscard]] PhysicsHandle physicsHandle() const noexcept { return _handle; }
  [[nodiscard]] std::shared_ptr<PhysicsWorld> physics() const { return _physics.lock(); }

private:
  friend class PhysicsWorld;
  bool _isTrigger = false;
  PhysicsHandle _handle;
  std::weak_ptr<PhysicsWorld> _physics;
};

}  // namespace Engine
