#pragma once
// Builds a navigation mesh at run time from the geometry of the objects it collects (its own
// subtree or the whole loaded world, filtered by layer), for one kind of agent. While enabled, its
// mesh is what agents walk on (the mesh built last wins when several surfaces hold one); disabling
// it takes the mesh away until it is enabled again. Objects carrying a NavMeshAgent or a
// NavMeshObstacle are left out of the build: agents must not cut holes under themselves, and
// obstacles carve instead.
#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Navigation/NavMeshData.h"
#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavigationService;

class NavMeshSurface final : public Behaviour {
public:
  NavMeshBuildSettings settings;
  CollectObjects collectObjects = CollectObjects::All;
  int layerMask = -1;  // bit per object layer
  NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::RenderMeshes;

  // Collects, builds (tiles in parallel inside the engine) and hands the mesh to the world's
  // agents. False, keeping any earlier mesh, when nothing walkable was collected.
  bool BuildNavMesh();
  // Takes this surface's mesh away; agents on it go off the mesh (or onto another surface's).
  void RemoveData();
  [[nodiscard]] bool hasData() const noexcept { return _data != nullptr; }
  [[nodiscard]] const NavMeshData* data() const noexcept { return _data.get(); }
  [[nodiscard]] const NavMeshBuildReport& lastBuild() const noexcept { return _report; }

  // The world-space geometry a build would use.
  void CollectGeometry(NavMeshGeometry& out) const;

  static void Reflect(TypeBuilder<NavMeshSurface>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void BuildFromDesigner() { BuildNavMesh(); }

  std::shared_ptr<NavigationService> _service;
  std::shared_ptr<NavMeshData> _data;
  NavMeshBuildReport _report;
};

}  // namespace Engine
