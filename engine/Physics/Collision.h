#pragma once
// What OnCollisionEnter receives. Built for each receiving side: `collider`, `rigidbody` and
// `gameObject` describe the *other* side. The pointers and the contact span are valid only
// during the callback.
#include <array>
#include <span>

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // out of the other collider's surface, towards this one
  float separation = 0.0f;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 4;  // a contact manifold keeps at most four points

  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, if any
  GameObject* gameObject = nullptr;  // the other rigid body's object, else the other collider's
  Transform* transform = nullptr;    // of `gameObject`
  // Velocity of the other side relative to this one, as it was before the step that made the
  // contact (so a landing reports its impact speed, not the resting speed after it).
  glm::vec3 relativeVelocity{0.0f};
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contactBuffer{};

  [[nodiscard]] std::span<const ContactPoint> contacts() const noexcept {
    return {contactBuffer.data(), static_cast<std::size_t>(contactCount)};
  }
  [[nodiscard]] const ContactPoint& GetContact(int index) const {
    return contactBuffer.at(static_cast<std::size_t>(index));
  }
};

}  // namespace Engine
