#pragma once
// A walking capsule moved by code: Move(delta) slides along walls, climbs steps up to `stepOffset`
// and slopes up to `slopeLimit`, and keeps to the ground it stands on (it snaps down steps and
// slopes while grounded). It collides with static and kinematic geometry on the layers its own
// layer collides with; dynamic bodies are pushed out of its way by the simulation. The capsule
// always stands upright; `center` is in local space. The capsule hovers `skinWidth` above what it
// stands on.
//
// The controller starts each Move from its transform, so the transform may be set directly at any
// time (disable, set, enable is the usual teleport). Move on a disabled controller does nothing.
#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace Engine {

class CharacterController final : public Collider {
public:
  float slopeLimit = 45.0f;        // degrees: steeper surfaces are walls
  float stepOffset = 0.3f;         // metres: taller ledges are walls
  float skinWidth = 0.08f;         // metres kept between the capsule and what it touches
  float minMoveDistance = 0.001f;  // shorter moves are ignored

  [[nodiscard]] float radius() const noexcept { return _radius; }
  void SetRadius(float value);
  [[nodiscard]] float height() const noexcept { return _height; }
  void SetHeight(float value);
  [[nodiscard]] glm::vec3 center() const noexcept { return _center; }
  void SetCenter(glm::vec3 value);

  // Moves by `motion` (world space, metres) with collide-and-slide; returns the sides touched.
  CollisionFlags Move(glm::vec3 motion);
  [[nodiscard]] bool isGrounded() const noexcept { return _grounded; }
  [[nodiscard]] CollisionFlags collisionFlags() const noexcept { return _flags; }
  // Distance moved by the last Move over the frame's delta time.
  [[nodiscard]] glm::vec3 velocity() const noexcept { return _velocity; }

  [[nodiscard]] ColliderShape Shape() const override;
  static void Reflect(TypeBuilder<CharacterController>& t);

  void OnDisable() override;

private:
  float _radius = 0.5f;
  float _height = 2.0f;
  glm::vec3 _center{0.0f};
  bool _grounded = false;
  CollisionFlags _flags = CollisionFlags::None;
  glm::vec3 _velocity{0.0f};
  // The inputs of the last move when it changed nothing (the controller stands still): the same
  // move again, with the same surroundings, is answered without sweeping.
  struct Rest {
    bool valid = false;
    glm::vec3 motion{0.0f};
    glm::vec3 start{0.0f};
    float slopeLimit = 0.0f;
    float stepOffset = 0.0f;
    float skinWidth = 0.0f;
    float radius = 0.0f;
    float halfHeight = 0.0f;
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
  };
  Rest _rest;
};

}  // namespace Engine
