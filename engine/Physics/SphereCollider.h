#pragma once
// A sphere of `radius` around `center` (local space). Under a non-uniform scale the radius follows
// the largest axis.
#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
  [[nodiscard]] glm::vec3 center() const noexcept { return _center; }
  void SetCenter(glm::vec3 value);
  [[nodiscard]] float radius() const noexcept { return _radius; }
  void SetRadius(float value);

  [[nodiscard]] ColliderShape Shape() const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);

private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
};

}  // namespace Engine
