/*
 * Holds a body's settings and starting velocities in the component and passes changes on to the
 * physics world while it has a handle. The world is held weakly, so before OnEnable, after
 * OnDisable or once the world is gone, getters fall back to the stored values or the transform,
 * and forces do nothing. OnEnable obtains the handle that the other methods test; OnDisable and
 * the destructor give it back.
 */
#include "engine/Physics/Rigidbody.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::Rigidbody, "Rigidbody")

namespace Engine {

// Covers destruction while still attached. After OnDisable the handle is empty, so the body is not
// detached twice.
Rigidbody::~Rigidbody() {
  if (_handle)
    if (auto world = _physics.lock()) world->DetachBody(_handle);
}

void Rigidbody::SetMass(float kilograms) {
  // Mass stays above zero: 0 or a negative value becomes 1e-7. Clamping before the comparison lets
  // a repeated SetMass(0) return early instead of notifying the world again.
  kilograms = std::max(kilograms, 1e-7f);
  if (_mass == kilograms) return;
  _mass = kilograms;
  if (auto world = _physics.lock(); world && _handle) world->BodySettingsChanged(_handle);
}

void Rigidbody::SetDrag(float value) {
  value = std::max(value, 0.0f);
  if (_drag == value) return;
  _drag = value;
  if (auto world = _physics.lock(); world && _handle) world->BodySettingsChanged(_handle);
}

void Rigidbody::SetAngularDrag(float value) {
  value = std::max(value, 0.0f);
  if (_angularDrag == value) return;
  _angularDrag = value;
  if (auto world = _physics.lock(); world && _handle) world->BodySettingsChanged(_handle);
}

void Rigidbody::SetUseGravity(bool value) {
  if (_useGravity == value) return;
  _useGravity = value;
  if (auto world = _physics.lock(); world && _handle) world->BodySettingsChanged(_handle);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (_isKinematic == value) return;
  _isKinematic = value;
  // Switching between dynamic and kinematic has its own call in the world, unlike the other
  // settings, which share BodySettingsChanged.
  if (auto world = _physics.lock(); world && _handle) world->SetBodyKinematic(_handle, value);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  if (_constraints == value) return;
  _constraints = value;
  if (auto world = _physics.lock(); world && _handle) world->BodySettingsChanged(_handle);
}

glm::vec3 Rigidbody::velocity() const {
  if (auto world = _physics.lock(); world && _handle) return world->BodyVelocity(_handle);
  return _velocity;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
  // Stored even without a body, so a velocity set before OnEnable is there when the body attaches.
  // While attached, velocity() asks the world instead, so this copy may lag behind the simulation.
  _velocity = value;
  if (auto world = _physics.lock(); world && _handle) world->SetBodyVelocity(_handle, value);
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (auto world = _physics.lock(); world && _handle) return world->BodyAngularVelocity(_handle);
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  _angularVelocity = value;
  if (auto world = _physics.lock(); world && _handle) world->SetBodyAngularVelocity(_handle, value);
}

glm::vec3 Rigidbody::position() const {
  if (auto world = _physics.lock(); world && _handle) return world->BodyPosition(_handle);
  return transform()->position();
}

void Rigidbody::SetPosition(glm::vec3 value) {
  // The transform is the source of truth between steps; the next step sees the jump and teleports.
  transform()->SetPosition(value);
}

glm::quat Rigidbody::rotation() const {
  if (auto world = _physics.lock(); world && _handle) return world->BodyRotation(_handle);
  return transform()->rotation();
}

void Rigidbody::SetRotation(glm::quat value) {
  transform()->SetRotation(value);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (auto world = _physics.lock(); world && _handle) world->AddBodyForce(_handle, force, mode);
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
  // Turns the force from body axes into world axes by the current rotation: with a quarter turn
  // about y, a local (0, 0, 1) becomes (1, 0, 0). While attached this is the simulated rotation,
  // not the transform's.
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (auto world = _physics.lock(); world && _handle) world->AddBodyTorque(_handle, torque, mode);
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

// Without a body there is no fixed step to carry the move, so the transform jumps at once. The
// rotation is passed as null because only the position is requested here.
void Rigidbody::MovePosition(glm::vec3 position) {
  if (auto world = _physics.lock(); world && _handle)
    world->MoveBody(_handle, &position, nullptr);
  else
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  if (auto world = _physics.lock(); world && _handle)
    world->MoveBody(_handle, nullptr, &rotation);
  else
    transform()->SetRotation(rotation);
}

void Rigidbody::Sleep() {
  if (auto world = _physics.lock(); world && _handle) world->SleepBody(_handle);
}

void Rigidbody::WakeUp() {
  if (auto world = _physics.lock(); world && _handle) world->WakeBody(_handle);
}

bool Rigidbody::IsSleeping() const {
  if (auto world = _physics.lock(); world && _handle) return world->IsBodySleeping(_handle);
  return false;
}

bool Rigidbody::IsAttached() const noexcept {
  auto world = _physics.lock();
  // Asks the world whether the handle is live, where the other methods only test that it is set.
  return world && world->IsBodyLive(_handle);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Base<Behaviour>()
      .Field("mass", &Rigidbody::_mass)
      .Field("drag", &Rigidbody::_drag)
      .Field("angularDrag", &Rigidbody::_angularDrag)
      .Field("useGravity", &Rigidbody::_useGravity)
      .Field("isKinematic", &Rigidbody::_isKinematic)
      .Field("constraints", &Rigidbody::_constraints);
}

void Rigidbody::OnEnable() {
  World* current = World::Current();
  // With no current world the component stays unattached and its setters just store values for a
  // later attachment.
  if (!current) return;
  auto world = PhysicsWorld::Of(*current);
  _physics = world;
  _handle = world->AttachBody(*this);
}

void Rigidbody::OnDisable() {
  if (auto world = _physics.lock(); world && _handle) world->DetachBody(_handle);
  // _physics is kept, so the cleared handle is what sends later calls down the unattached path.
  // The velocities are zeroed here rather than in OnEnable, so one set while disabled survives
  // until the body attaches again.
  _handle = {};
  _velocity = glm::vec3(0.0f);
  _angularVelocity = glm::vec3(0.0f);
}

}  // namespace Engine
