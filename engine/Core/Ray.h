/*
 * A start point and a unit direction; with the defaults, GetPoint(2) gives (0, 0, 2).
 */
#pragma once
#include <glm/glm.hpp>

namespace Engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace Engine
