#pragma once
// World-space geometry a navigation mesh is built from: closed convex solids (boxes, spheres,
// cylinders, capsules, cones, convex meshes) and open triangle surfaces (planes, terrain, mesh
// colliders). Solids are filled column by column, so nothing walkable appears inside a tall box;
// surfaces are rasterised as they are, and a closed non-convex mesh is hollow to the builder.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshGeometry {
public:
  // A convex solid as the intersection of half-spaces dot(n, p) <= d, n of unit length.
  struct Solid {
    std::vector<glm::vec4> planes;  // xyz = outward normal, w = d
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    int area = kNavMeshWalkableArea;
  };

  // Primitives are given as unit shapes mapped by `toWorld` (scale, rotation and position):
  // the cube spans [-0.5, 0.5] on each axis; sphere, cylinder, capsule and cone have radius 0.5
  // and height 1 (the capsule's height includes its caps), centred on the origin along Y.
  void AddBox(const glm::mat4& toWorld, int area = kNavMeshWalkableArea);
  void AddSphere(const glm::mat4& toWorld, int area = kNavMeshWalkableArea);
  void AddCylinder(const glm::mat4& toWorld, int area = kNavMeshWalkableArea);
  // `radius` and `height` in the unmapped space; the caps are half-spheres.
  void AddCapsule(const glm::mat4& toWorld, float radius, float height, int area = kNavMeshWalkableArea);
  void AddCone(const glm::mat4& toWorld, int area = kNavMeshWalkableArea);
  // The hull of the points (a closed convex mesh); three indices per triangle, any winding.
  void AddConvexMesh(std::span<const glm::vec3> vertices, std::span<const int> indices, const glm::mat4& toWorld,
                     int area = kNavMeshWalkableArea);
  // An open surface; three indices per triangle, any winding (walkability uses the slope only).
  void AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices, const glm::mat4& toWorld,
                    int area = kNavMeshWalkableArea);
  // The unit quad [-0.5, 0.5] in X and Z at Y = 0, as a surface.
  void AddQuad(const glm::mat4& toWorld, int area = kNavMeshWalkableArea);
  void Append(const NavMeshGeometry& other);
  void Clear();

  [[nodiscard]] bool empty() const noexcept { return _solids.empty() && _indices.empty(); }
  [[nodiscard]] const std::vector<Solid>& solids() const noexcept { return _solids; }
  [[nodiscard]] const std::vector<glm::vec3>& vertices() const noexcept { return _vertices; }
  [[nodiscard]] const std::vector<int>& indices() const noexcept { return _indices; }
  [[nodiscard]] const std::vector<std::uint8_t>& triangleAreas() const noexcept { return _triangleAreas; }
  [[nodiscard]] std::size_t triangleCount() const noexcept { return _triangleAreas.size(); }
  // Bounds of everything added; min > max while empty.
  [[nodiscard]] glm::vec3 boundsMin() const noexcept { return _min; }
  [[nodiscard]] glm::vec3 boundsMax() const noexcept { return _max; }

private:
  void Push(Solid solid);
  void AddSolidFromPoints(std::span<const glm::vec3> points, std::span<const int> indices, int area);
  void Grow(glm::vec3 p) noexcept;

  std::vector<Solid> _solids;
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;
  std::vector<std::uint8_t> _triangleAreas;
  glm::vec3 _min{1e30f};
  glm::vec3 _max{-1e30f};
};

}  // namespace Engine
