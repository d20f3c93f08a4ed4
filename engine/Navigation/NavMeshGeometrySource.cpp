/*
 * Hands the component's own box or mesh to the geometry collector, mapped by the object's
 * transform. The shape decides first; `convex` matters only for a mesh, where it selects a filled
 * solid over an open surface.
 */
#include "engine/Navigation/NavMeshGeometrySource.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

void NavMeshGeometrySource::CollectNavMeshGeometry(NavMeshCollectGeometry, NavMeshGeometry& out) const {
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  if (shape == NavMeshSourceShape::Box) {
    // The unit cube is scaled to `size` first, then moved to `center`, then mapped to the world:
    // size.x = 2 and center.x = 3 cover local x from 2 to 4.
    out.AddBox(glm::scale(glm::translate(toWorld, center), size), area);
  } else if (convex) {
    out.AddConvexMesh(vertices, indices, toWorld, area);
  } else {
    out.AddTriangles(vertices, indices, toWorld, area);
  }
}

void NavMeshGeometrySource::Reflect(TypeBuilder<NavMeshGeometrySource>& t) {
  t.Base<Behaviour>()
      .Field("shape", &NavMeshGeometrySource::shape)
      .Field("center", &NavMeshGeometrySource::center)
      .Field("size", &NavMeshGeometrySource::size)
      .Field("vertices", &NavMeshGeometrySource::vertices)
      .Field("indices", &NavMeshGeometrySource::indices)
      .Field("convex", &NavMeshGeometrySource::convex)
      .Field("area", &NavMeshGeometrySource::area);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::NavMeshGeometrySource, "NavMeshGeometrySource")
