#pragma once
// A simulated body: a thin component over the physics service. It attaches in OnEnable and
// releases in OnDisable (disabling the component or deactivating its object takes the body out of
// the simulation; it comes back at rest). Its colliders are those on its object and children that
// have no nearer Rigidbody; the body's origin (and centre of mass) is its object's position.
//
// Dynamic bodies are moved by the simulation, which writes their pose to the transform after each
// fixed step; setting the transform by code teleports them at the next step. Kinematic bodies
// follow their transform (or MovePosition/MoveRotation) and push dynamic bodies out of the way.
// Velocity and forces act on dynamic bodies only.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

class Rigidbody final : public Behaviour {
public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // --- settings (content fields) ---
  [[nodiscard]] float mass() const noexcept { return _mass; }
  void SetMass(float kilograms);
  // Linear damping per second: each fixed step scales the velocity by 1 / (1 + drag * dt).
  [[nodiscard]] float drag() const noexcept { return _drag; }
  void SetDrag(float value);
  [[nodiscard]] float angularDrag() const noexcept { return _angularDrag; }
  void SetAngularDrag(float value);
  [[nodiscard]] bool useGravity() const noexcept { return _useGravity; }
  void SetUseGravity(bool value);
  [[nodiscard]] bool isKinematic() const noexcept { return _isKinematic; }
  void SetIsKinematic(bool value);
  [[nodiscard]] RigidbodyConstraints constraints() const noexcept { return _constraints; }
  void SetConstraints(RigidbodyConstraints value);

  // --- state ---
  [[nodiscard]] glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 value);
  [[nodiscard]] glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(glm::vec3 value);
  // The simulated pose (the transform's while not attached). Setting it moves the transform; the
  // body is placed there at the next physics step.
  [[nodiscard]] glm::vec3 position() const;
  void SetPosition(glm::vec3 value);
  [[nodiscard]] glm::quat rotation() const;
  void SetRotation(glm::quat value);

  // --- forces ---
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // In the body's own axes.
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose during the next fixed step: a kinematic body travels there,
  // pushing dynamic bodies; a dynamic body is placed there.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  void Sleep();
  void WakeUp();
  [[nodiscard]] bool IsSleeping() const;
  [[nodiscard]] bool IsAttached() const noexcept;

  static void Reflect(TypeBuilder<Rigidbody>& t);

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  glm::vec3 _velocity{0.0f};  // applied when the body attaches
  glm::vec3 _angularVelocity{0.0f};
  PhysicsHandle _handle;
  std::weak_ptr<PhysicsWorld> _physics;
};

}  // namespace Engine
