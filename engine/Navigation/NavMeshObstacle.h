#pragma once
// A box or upright cylinder that cuts a hole in the navigation mesh while it is enabled and
// `carving` is set. Enabling, disabling, moving it (beyond `carvingMoveThreshold`) or resizing it
// rebuilds the mesh tiles it touches at the next navigation step, from the surface's geometry;
// the hole grows by the agent radius like any wall, and agents whose paths crossed those tiles
// re-plan at once. An obstacle without carving does not change where agents go.
#include <memory>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Navigation/NavMeshData.h"
#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavigationService;

class NavMeshObstacle final : public Behaviour {
public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  glm::vec3 center{0.0f};  // local to the transform
  glm::vec3 size{1.0f};    // box, local
  float radius = 0.5f;     // cylinder, local (scaled by the larger of X and Z)
  float height = 2.0f;     // cylinder, local (scaled by Y), centred on `center`
  bool carving = false;
  float carvingMoveThreshold = 0.1f;  // m the obstacle may move before the hole is recut

  // Where the hole is, in world space. `reachBelow` extends it downwards so that a box resting
  // on the ground still covers the ground under it.
  [[nodiscard]] NavMeshCarveShape WorldShape(float reachBelow = 0.5f) const;

  static void Reflect(TypeBuilder<NavMeshObstacle>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<NavigationService> _service;
  NavHandle _handle;
};

}  // namespace Engine
