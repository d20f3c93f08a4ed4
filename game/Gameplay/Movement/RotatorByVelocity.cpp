/*
 * Turns an agent part of the way towards its direction of travel on each call. Rotate derives a
 * fraction from the speed and blends the current yaw with TargetYaw through LerpAngle.
 */
#include "game/Gameplay/Movement/RotatorByVelocity.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Movement {
namespace {
// From `from` towards `to` by the fraction t, the shorter way round.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 the remainder is -340, which becomes 20, so the turn goes 20 degrees forward
  // and not 340 back.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * t;
}
}  // namespace

float RotatorByVelocity::TargetYaw(glm::vec3 direction) const {
  const float heading = std::atan2(direction.z, direction.x) * 180.0f / glm::pi<float>();
  // The heading grows from +x towards +z while yaw runs the other way, hence the minus. With a
  // starting rotation of 90, +z gives yaw 0 and +x gives 90.
  return -(heading - permanentStartingRotation);
}

void RotatorByVelocity::Rotate(Engine::Transform* agent, glm::vec3 velocity) const {
  if (!agent) return;
  const float speed = glm::length(velocity);
  if (speed <= minVelocityToRotate) return;
  // Speed 2 with damping 5 covers 0.4 of the angle per call. The cap at 1 prevents overshoot, and
  // damping of zero or less turns fully at once.
  const float fraction = rotationDamping > 0.0f ? std::min(speed / rotationDamping, 1.0f) : 1.0f;
  const float yaw = LerpAngle(agent->eulerAngles().y, TargetYaw(velocity / speed), fraction);
  agent->SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void RotatorByVelocity::Reflect(Engine::TypeBuilder<RotatorByVelocity>& t) {
  t.Base<Rotator>()
      .Field("minVelocityToRotate", &RotatorByVelocity::minVelocityToRotate)
      .Field("rotationDamping", &RotatorByVelocity::rotationDamping)
      .Field("permanentStartingRotation", &RotatorByVelocity::permanentStartingRotation);
}

}  // namespace Gameplay::Movement

ENGINE_REGISTER_TYPE(Gameplay::Movement::RotatorByVelocity, "RotatorByVelocity")
