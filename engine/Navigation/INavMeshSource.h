#pragma once
// Implemented by components that give a navigation surface geometry to build from. The engine's
// colliders and mesh renderers are read through adapters (NavMeshSourceAdapters.h) instead.
#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshGeometry;

class INavMeshSource {
public:
  virtual ~INavMeshSource() = default;
  // Adds this component's shape in world space. `kind` is what the surface collects; a source
  // that is neither a renderer nor a collider may answer both.
  virtual void CollectNavMeshGeometry(NavMeshCollectGeometry kind, NavMeshGeometry& out) const = 0;
};

}  // namespace Engine
