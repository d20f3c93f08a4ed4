#pragma once
// Queries on the navigation mesh of the current world (the one agents walk on). Without a mesh
// every query fails.
#include <glm/glm.hpp>

#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavMesh {
public:
  static constexpr int AllAreas = -1;

  // The closest point of the mesh within `maxDistance` of `source` (a sphere), in the areas of
  // `areaMask`. False, with hit.hit false and hit.distance infinite, when there is none.
  static bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path between the mesh points nearest `source` and `target` (each looked for within about
  // two metres). True for a complete or partial path (see path.status()); false, with an
  // invalid path, when either end is off the mesh.
  static bool CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path);
};

}  // namespace Engine
