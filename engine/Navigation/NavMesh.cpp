/*
 * Forwards each query to the navigation service of the current world; when there is none, the
 * query fails and its output is reset.
 */
#include "engine/Navigation/NavMesh.h"

#include <limits>

#include "engine/Core/World.h"
#include "engine/Navigation/NavigationService.h"

namespace Engine {

bool NavMesh::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  if (NavigationService* service = NavigationService::Find(World::Current()))
    return service->SamplePosition(source, hit, maxDistance, areaMask);
  hit = NavMeshHit{};
  hit.distance = std::numeric_limits<float>::infinity();
  return false;
}

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path) {
  if (NavigationService* service = NavigationService::Find(World::Current()))
    return service->CalculatePath(source, target, areaMask, path);
  // A path object reused from an earlier query must not keep its old corners.
  path.ClearCorners();
  return false;
}

}  // namespace Engine
