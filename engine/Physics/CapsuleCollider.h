#pragma once
// A capsule around `center` (local space): `height` end to end (hemispheres included) along
// `direction`, `radius` across. A height below twice the radius makes a sphere. Under scale, the
// height follows its axis and the radius the larger of the other two.
#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
  [[nodiscard]] glm::vec3 center() const noexcept { return _center; }
  void SetCenter(glm::vec3 value);
  [[nodiscard]] float radius() const noexcept { return _radius; }
  void SetRadius(float value);
  [[nodiscard]] float height() const noexcept { return _height; }
  void SetHeight(float value);
  [[nodiscard]] CapsuleDirection direction() const noexcept { return _direction; }
  void SetDirection(CapsuleDirection value);

  [[nodiscard]] ColliderShape Shape() const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
  float _height = 2.0f;
  CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace Engine
