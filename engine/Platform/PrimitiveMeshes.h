#pragma once
// Low-poly, flat-shaded triangle lists for the engine's primitives, sized as their bounds say:
// cube 1 m, sphere 1 m across, cylinder and capsule 1 m across and 2 m tall, cone 1 m across
// and 1 m tall from its base at y = 0, plane 10 m × 10 m facing up.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Render/MeshRenderer.h"

namespace Engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // per face
};

[[nodiscard]] std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveType type);

}  // namespace Engine
