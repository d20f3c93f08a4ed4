#pragma once
// Value types shared by the navigation components and queries: build settings, query results and
// the enumerations content names. Areas are indices 0..15 (0 walkable, 1 not walkable); an area
// mask has bit i set for area i, and -1 (NavMesh::AllAreas) means every area.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/EnumNames.h"

namespace Engine {

template <class T>
class TypeBuilder;

inline constexpr int kNavMeshWalkableArea = 0;
inline constexpr int kNavMeshNotWalkableArea = 1;
inline constexpr int kNavMeshAreaCount = 16;  // Detour keeps 16 polygon flag bits, one per area

// How a surface finds the objects it builds from.
#define COLLECT_OBJECTS_MEMBERS(MEMBER)                           \
  MEMBER(All)      /* every active object of the loaded scenes */ \
  MEMBER(Children) /* the surface's object and its descendants */
enum class CollectObjects { COLLECT_OBJECTS_MEMBERS(ENGINE_ENUM_MEMBER) };

// Which components of those objects give geometry.
#define NAV_MESH_COLLECT_GEOMETRY_MEMBERS(MEMBER)        \
  MEMBER(RenderMeshes)     /* MeshRenderer primitives */ \
  MEMBER(PhysicsColliders) /* Box, Sphere, Capsule and Mesh colliders */
enum class NavMeshCollectGeometry { NAV_MESH_COLLECT_GEOMETRY_MEMBERS(ENGINE_ENUM_MEMBER) };

#define NAV_MESH_OBSTACLE_SHAPE_MEMBERS(MEMBER) \
  MEMBER(Box)                                   \
  MEMBER(Cylinder)
enum class NavMeshObstacleShape { NAV_MESH_OBSTACLE_SHAPE_MEMBERS(ENGINE_ENUM_MEMBER) };

// Quality of an agent's local steering around other agents and walls; None turns it off.
#define OBSTACLE_AVOIDANCE_TYPE_MEMBERS(MEMBER) \
  MEMBER(None)                                  \
  MEMBER(Low)                                   \
  MEMBER(Medium)                                \
  MEMBER(Good)                                  \
  MEMBER(High)
enum class ObstacleAvoidanceType { OBSTACLE_AVOIDANCE_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

#define NAV_MESH_PATH_STATUS_MEMBERS(MEMBER) \
  MEMBER(PathComplete)                       \
  MEMBER(PathPartial)                        \
  MEMBER(PathInvalid)
enum class NavMeshPathStatus { NAV_MESH_PATH_STATUS_MEMBERS(ENGINE_ENUM_MEMBER) };

// For an agent of radius 0.5 m the cells are 0.25 m across and 0.125 m high; tiles are 32–64
// cells a side (48 cells = 12 m). Climb and slope decide which steps and ramps join up.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // m; the mesh keeps this far from walls and carved obstacles
  float agentHeight = 2.0f;    // m; lower overhangs are not walkable
  float agentClimb = 0.4f;     // m; the highest step an agent walks up
  float agentSlope = 45.0f;    // degrees; steeper ground is not walkable
  float cellSize = 0.25f;      // m across
  float cellHeight = 0.125f;   // m up
  int tileSize = 48;           // cells per tile side
  float minRegionArea = 2.0f;  // m²; smaller islands away from tile edges are dropped
  // Threads for a full build: 0 picks the machine's cores (at most 8), 1 builds on the caller.
  int buildThreads = 0;

  static void Reflect(TypeBuilder<NavMeshBuildSettings>& t);
};

struct NavMeshHit {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

// A generation-checked slot in the navigation service; a default handle refers to nothing.
struct NavHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const noexcept { return generation != 0; }
  bool operator==(const NavHandle&) const = default;
};

// Corners of a straightened path, start and end included.
class NavMeshPath {
public:
  [[nodiscard]] const std::vector<glm::vec3>& corners() const noexcept { return _corners; }
  [[nodiscard]] NavMeshPathStatus status() const noexcept { return _status; }
  // Sum of the corner-to-corner distances, 0 for an invalid path.
  [[nodiscard]] float length() const noexcept;
  void ClearCorners() noexcept {
    _corners.clear();
    _status = NavMeshPathStatus::PathInvalid;
  }

private:
  friend class NavigationService;
  std::vector<glm::vec3> _corners;
  NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::CollectObjects, COLLECT_OBJECTS_MEMBERS)
#undef COLLECT_OBJECTS_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::NavMeshCollectGeometry, NAV_MESH_COLLECT_GEOMETRY_MEMBERS)
#undef NAV_MESH_COLLECT_GEOMETRY_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::NavMeshObstacleShape, NAV_MESH_OBSTACLE_SHAPE_MEMBERS)
#undef NAV_MESH_OBSTACLE_SHAPE_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::ObstacleAvoidanceType, OBSTACLE_AVOIDANCE_TYPE_MEMBERS)
#undef OBSTACLE_AVOIDANCE_TYPE_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::NavMeshPathStatus, NAV_MESH_PATH_STATUS_MEMBERS)
#undef NAV_MESH_PATH_STATUS_MEMBERS
