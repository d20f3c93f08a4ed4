#pragma once
// Value types shared by the physics components and queries.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers()
// (true unless the game changes it).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How AddForce/AddTorque apply a vector. Force and Acceleration act over the next fixed step
// (Acceleration ignores the mass); Impulse and VelocityChange change the velocity at once
// (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a rigid body may not move or turn along (world axes). Values match the usual editor
// numbering so content may give either names or numbers.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// Which sides of a character controller touched something during its last Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

// Axis a capsule's length runs along, in the collider's local space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Identifies an entry of the physics service; generation 0 is the empty handle. A handle whose
// entry has been released reads as stale (its generation no longer matches).
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const noexcept { return generation != 0; }
  bool operator==(const PhysicsHandle&) const = default;
};

// One ray hit. The pointers are valid until something is destroyed; read them in the frame of
// the query. `transform` is the hit rigid body's transform when the collider has one.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::QueryTriggerInteraction, {Engine::QueryTriggerInteraction::UseGlobal, "UseGlobal"},
                  {Engine::QueryTriggerInteraction::Ignore, "Ignore"},
                  {Engine::QueryTriggerInteraction::Collide, "Collide"})
ENGINE_ENUM_NAMES(Engine::ForceMode, {Engine::ForceMode::Force, "Force"},
                  {Engine::ForceMode::Acceleration, "Acceleration"}, {Engine::ForceMode::Impulse, "Impulse"},
                  {Engine::ForceMode::VelocityChange, "VelocityChange"})
ENGINE_ENUM_NAMES(Engine::RigidbodyConstraints, {Engine::RigidbodyConstraints::None, "None"},
                  {Engine::RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                  {Engine::RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                  {Engine::RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                  {Engine::RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                  {Engine::RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                  {Engine::RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                  {Engine::RigidbodyConstraints::FreezePosition, "FreezePosition"},
                  {Engine::RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                  {Engine::RigidbodyConstraints::FreezeAll, "FreezeAll"})
ENGINE_ENUM_NAMES(Engine::CollisionFlags, {Engine::CollisionFlags::None, "None"},
                  {Engine::CollisionFlags::Sides, "Sides"}, {Engine::CollisionFlags::Above, "Above"},
                  {Engine::CollisionFlags::Below, "Below"})
ENGINE_ENUM_NAMES(Engine::CapsuleDirection, {Engine::CapsuleDirection::X, "X"}, {Engine::CapsuleDirection::Y, "Y"},
                  {Engine::CapsuleDirection::Z, "Z"})
ENGINE_FLAGS(Engine::RigidbodyConstraints);
ENGINE_FLAGS(Engine::CollisionFlags);
