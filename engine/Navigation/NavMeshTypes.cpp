/*
 * Registers the build settings' fields by name for reflection and measures the length of a
 * computed path.
 */
#include "engine/Navigation/NavMeshTypes.h"

#include "engine/Reflection/Reflection.h"

namespace Engine {

void NavMeshBuildSettings::Reflect(TypeBuilder<NavMeshBuildSettings>& t) {
  t.Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("tileSize", &NavMeshBuildSettings::tileSize)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea)
      .Field("buildThreads", &NavMeshBuildSettings::buildThreads);
}

// Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. Starting at index 1 makes an empty or
// single-corner path 0. A partial path counts only as far as it reaches.
float NavMeshPath::length() const noexcept {
  if (_status == NavMeshPathStatus::PathInvalid) return 0.0f;
  float total = 0.0f;
  for (std::size_t i = 1; i < _corners.size(); ++i) total += glm::distance(_corners[i - 1], _corners[i]);
  return total;
}

}  // namespace Engine
