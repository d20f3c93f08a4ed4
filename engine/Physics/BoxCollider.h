#pragma once
// An oriented box: `size` (full edge lengths) around `center`, both in local space.
#include <glm/glm.hpp>

#include "engine/Physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
  [[nodiscard]] glm::vec3 center() const noexcept { return _center; }
  void SetCenter(glm::vec3 value);
  [[nodiscard]] glm::vec3 size() const noexcept { return _size; }
  void SetSize(glm::vec3 value);

  [[nodiscard]] ColliderShape Shape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);

private:
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
};

}  // namespace Engine
