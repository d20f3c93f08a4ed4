/*
 * Picks the nearer of two candidates by comparing squared distances, which rank the same as real
 * ones but need no square root: at 3 and 4 units it compares 9 with 16.
 */
#include "game/Common/DataStructures/RuntimeSets/TransformExtensions.h"

#include <glm/gtx/norm.hpp>

#include "engine/Core/Transform.h"

namespace Common::DataStructures::RuntimeSets {

Engine::Transform* TransformExtensions::GetClosest(const Engine::Transform& transform, Engine::Transform* a,
                                                   Engine::Transform* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  const glm::vec3 origin = transform.position();
  return glm::distance2(origin, a->position()) < glm::distance2(origin, b->position()) ? a : b;
}

}  // namespace Common::DataStructures::RuntimeSets
