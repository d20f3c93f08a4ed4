#pragma once
// Turns about the vertical axis towards the heading of the velocity, faster the faster it goes;
// pitch and roll are dropped.
#include "game/Gameplay/Movement/Rotator.h"

namespace Gameplay::Movement {

class RotatorByVelocity final : public Rotator {
public:
  float minVelocityToRotate = 0.1f;  // at or below this speed the agent keeps its heading
  float rotationDamping = 5.0f;      // the turn covers speed / damping of the remaining angle
  // Degrees: the model's own facing measured from the +x axis (90 for a model facing +z).
  float permanentStartingRotation = 0.0f;

  void Rotate(Engine::Transform* agent, glm::vec3 velocity) const override;
  // Yaw in degrees that faces the horizontal direction `direction` (need not be normalised).
  [[nodiscard]] float TargetYaw(glm::vec3 direction) const;

  static void Reflect(Engine::TypeBuilder<RotatorByVelocity>& t);
};

}  // namespace Gameplay::Movement
