#pragma once
// Geometry given to navigation surfaces and nothing else: a box or a triangle mesh in the
// object's local space, counted whatever the surface collects (renderers or colliders). Useful
// for invisible walkable ground or blockers that nothing renders or collides with.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Navigation/INavMeshSource.h"

namespace Engine {

#define NAV_MESH_SOURCE_SHAPE_MEMBERS(MEMBER) \
  MEMBER(Box)                                 \
  MEMBER(Mesh)
enum class NavMeshSourceShape { NAV_MESH_SOURCE_SHAPE_MEMBERS(ENGINE_ENUM_MEMBER) };

class NavMeshGeometrySource final : public Behaviour, public INavMeshSource {
public:
  NavMeshSourceShape shape = NavMeshSourceShape::Box;
  glm::vec3 center{0.0f};           // box, local
  glm::vec3 size{1.0f};             // box, local
  std::vector<glm::vec3> vertices;  // mesh, local
  std::vector<int> indices;         // mesh, three per triangle
  bool convex = false;              // mesh: a closed convex solid rather than a surface
  int area = kNavMeshWalkableArea;

  void CollectNavMeshGeometry(NavMeshCollectGeometry kind, NavMeshGeometry& out) const override;

  static void Reflect(TypeBuilder<NavMeshGeometrySource>& t);
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::NavMeshSourceShape, NAV_MESH_SOURCE_SHAPE_MEMBERS)
#undef NAV_MESH_SOURCE_SHAPE_MEMBERS
