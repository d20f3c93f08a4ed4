#pragma once
// A perception cone: everything on the asked layers within visionRadius of an origin whose
// horizontal direction from it makes a cosine with the looking direction greater than visionAngle
// (0 sees the front half, -1 all around, 0.5 a 120-degree cone). At most perceivedObjectsCount
// colliders are considered at once. One asset may serve many characters: the overlap buffer is
// the asset's, the result buffer the caller's.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Content/DataAsset.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Vision {

class Vision final : public Engine::DataAsset {
public:
  Common::DataStructures::NumberVariables::FloatReference visionRadius;
  Common::DataStructures::NumberVariables::FloatReference visionAngle;
  Common::DataStructures::NumberVariables::IntReference perceivedObjectsCount;

  // Appends to the front of `perceivedObjects` every collider the cone sees from `originPosition`
  // looking along `forward` (only its horizontal part counts), in query order; returns the count.
  // The caller's buffer holds perceivedObjectsCount entries (extra hits are cut to its size).
  int GetPerceivedObjects(glm::vec3 originPosition, glm::vec3 forward, int layerMask,
                          std::span<Engine::Collider*> perceivedObjects);
  [[nodiscard]] int GetSimultaneousPerceivedCount() const;

  static void Reflect(Engine::TypeBuilder<Vision>& t);

private:
  std::vector<Engine::Collider*> _spherePerceivedObjects;
};

}  // namespace Gameplay::Vision
