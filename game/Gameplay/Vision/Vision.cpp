/*
 * Finds colliders in a sphere, then keeps those whose horizontal direction lies inside the viewing
 * cone. The sphere query fills the asset's own buffer, and the survivors are copied to the front
 * of the caller's.
 */
#include "game/Gameplay/Vision/Vision.h"

#include <algorithm>

#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Vision {

namespace {

// A vector with no horizontal part gives zero instead of a division by zero. A collider straight
// above thus has cosine 0 and is seen only when visionAngle is negative.
glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

int Vision::GetSimultaneousPerceivedCount() const {
  // A negative count would become a huge buffer size once cast to size_t.
  return std::max(0, perceivedObjectsCount.Value());
}

int Vision::GetPerceivedObjects(glm::vec3 originPosition, glm::vec3 forward, int layerMask,
                                std::span<Engine::Collider*> perceivedObjects) {
  // The buffer follows the configured count, which content may bind to a variable; it is
  // resized only when that count changes, so steady perception allocates nothing.
  const auto size = static_cast<std::size_t>(GetSimultaneousPerceivedCount());
  if (_spherePerceivedObjects.size() != size) _spherePerceivedObjects.assign(size, nullptr);
  if (size == 0) return 0;

  const int found =
      Engine::Physics::OverlapSphereNonAlloc(originPosition, visionRadius.Value(), _spherePerceivedObjects, layerMask);
  const glm::vec3 look = Horizontal(forward);
  const float minCosine = visionAngle.Value();
  int appended = 0;
  for (int i = 0; i < found; ++i) {
    Engine::Collider*& slot = _spherePerceivedObjects[static_cast<std::size_t>(i)];
    Engine::Collider* collider = slot;
    // Cleared so that the shared buffer keeps no collider pointer after the call.
    slot = nullptr;
    // Continues rather than breaks, so the remaining slots are still cleared when the caller's
    // buffer is full.
    if (appended >= static_cast<int>(perceivedObjects.size())) continue;
    const glm::vec3 toCollider = Horizontal(Searching::MyPhysics::FindColliderCenter(*collider) - originPosition);
    if (glm::dot(toCollider, look) > minCosine) perceivedObjects[static_cast<std::size_t>(appended++)] = collider;
  }
  return appended;
}

void Vision::Reflect(Engine::TypeBuilder<Vision>& t) {
  t.Base<Engine::DataAsset>()
      .Field("visionRadius", &Vision::visionRadius)
      .NonNegative()
      .Field("visionAngle", &Vision::visionAngle)
      .Field("perceivedObjectsCount", &Vision::perceivedObjectsCount)
      .NonNegative();
}

}  // namespace Gameplay::Vision

ENGINE_REGISTER_TYPE(Gameplay::Vision::Vision, "Vision")
