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
#define QUERY_TRIGGER_INTERACTION_MEMBERS(MEMBER) \
  MEMBER(UseGlobal)                               \
  MEMBER(Ignore)                                  \
  MEMBER(Collide)
enum class QueryTriggerInteraction { QUERY_TRIGGER_INTERACTION_MEMBERS(ENGINE_ENUM_MEMBER) };

// How AddForce/AddTorque apply a vector. Force and Acceleration act over the next fixed step
// (Acceleration ignores the mass); Impulse and VelocityChange change the velocity at once
// (VelocityChange ignores the mass).
#define FORCE_MODE_MEMBERS(MEMBER) \
  MEMBER(Force)                    \
  MEMBER(Acceleration)             \
  MEMBER(Impulse)                  \
  MEMBER(VelocityChange)
enum class ForceMode { FORCE_MODE_MEMBERS(ENGINE_ENUM_MEMBER) };

// Axes a rigid body may not move or turn along (world axes). Values match the usual editor
// numbering so content may give either names or numbers.
#define RIGIDBODY_CONSTRAINTS_MEMBERS(MEMBER) \
  MEMBER(None, 0)                             \
  MEMBER(FreezePositionX, 2)                  \
  MEMBER(FreezePositionY, 4)                  \
  MEMBER(FreezePositionZ, 8)                  \
  MEMBER(FreezeRotationX, 16)                 \
  MEMBER(FreezeRotationY, 32)                 \
  MEMBER(FreezeRotationZ, 64)                 \
  MEMBER(FreezePosition, 14)                  \
  MEMBER(FreezeRotation, 112)                 \
  MEMBER(FreezeAll, 126)
enum class RigidbodyConstraints : int { RIGIDBODY_CONSTRAINTS_MEMBERS(ENGINE_ENUM_MEMBER) };

// Which sides of a character controller touched something during its last Move.
#define COLLISION_FLAGS_MEMBERS(MEMBER) \
  MEMBER(None, 0)                       \
  MEMBER(Sides, 1)                      \
  MEMBER(Above, 2)                      \
  MEMBER(Below, 4)
enum class CollisionFlags : int { COLLISION_FLAGS_MEMBERS(ENGINE_ENUM_MEMBER) };

// Axis a capsule's length runs along, in the collider's local space.
#define CAPSULE_DIRECTION_MEMBERS(MEMBER) \
  MEMBER(X, 0)                            \
  MEMBER(Y, 1)                            \
  MEMBER(Z, 2)
enum class CapsuleDirection { CAPSULE_DIRECTION_MEMBERS(ENGINE_ENUM_MEMBER) };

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

ENGINE_ENUM_NAMES_OF(Engine::QueryTriggerInteraction, QUERY_TRIGGER_INTERACTION_MEMBERS)
#undef QUERY_TRIGGER_INTERACTION_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::ForceMode, FORCE_MODE_MEMBERS)
#undef FORCE_MODE_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::RigidbodyConstraints, RIGIDBODY_CONSTRAINTS_MEMBERS)
#undef RIGIDBODY_CONSTRAINTS_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::CollisionFlags, COLLISION_FLAGS_MEMBERS)
#undef COLLISION_FLAGS_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::CapsuleDirection, CAPSULE_DIRECTION_MEMBERS)
#undef CAPSULE_DIRECTION_MEMBERS
ENGINE_FLAGS(Engine::RigidbodyConstraints);
ENGINE_FLAGS(Engine::CollisionFlags);
