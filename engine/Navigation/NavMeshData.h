#pragma once
// A built navigation mesh: Detour tiles on a square grid, and the geometry kept so that the tiles
// an obstacle touches can be rebuilt from it (about a millisecond a tile). A full build may use
// worker threads (each tile is independent); everything else runs on the main thread.
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Navigation/NavMeshTypes.h"

class dtNavMesh;

namespace Engine {

// Where a carving obstacle takes the mesh away, in world space. Rasterised before the walkable
// area is eroded, so the hole grows by the agent radius like any wall.
struct NavMeshCarveShape {
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  std::vector<glm::vec3> footprint;  // box: convex outline in XZ (y unused)
  glm::vec3 base{0.0f};              // cylinder: centre of the bottom face
  float radius = 0.0f;               // cylinder
  float minY = 0.0f;
  float maxY = 0.0f;
  glm::vec3 min{0.0f};  // bounds
  glm::vec3 max{0.0f};
};

struct NavMeshBuildReport {
  int tileCount = 0;  // tiles holding polygons
  int polyCount = 0;
  int threads = 1;
  double milliseconds = 0.0;
};

struct NavMeshTileCoord {
  int x = 0;
  int z = 0;
  bool operator==(const NavMeshTileCoord&) const = default;
};

class NavMeshData {
public:
  // Null when the geometry is empty or Detour refuses the grid (the reason is logged).
  [[nodiscard]] static std::unique_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                                          NavMeshGeometry geometry,
                                                          std::span<const NavMeshCarveShape> carves,
                                                          NavMeshBuildReport* report = nullptr);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  [[nodiscard]] dtNavMesh* navMesh() const noexcept { return _navMesh.get(); }
  [[nodiscard]] const NavMeshBuildSettings& settings() const noexcept { return _settings; }
  [[nodiscard]] glm::vec3 boundsMin() const noexcept { return _boundsMin; }
  [[nodiscard]] glm::vec3 boundsMax() const noexcept { return _boundsMax; }
  [[nodiscard]] int tilesX() const noexcept { return _tilesX; }
  [[nodiscard]] int tilesZ() const noexcept { return _tilesZ; }
  [[nodiscard]] int polyCount() const;

  // Tiles whose build area (the tile plus its border) overlaps the box [min, max]; appended to
  // `out` without duplicates.
  void TilesTouching(glm::vec3 min, glm::vec3 max, std::vector<NavMeshTileCoord>& out) const;
  // Rebuilds those tiles from the kept geometry with the given carving; polygon references into
  // them become stale (Detour's salt makes them fail validity checks).
  void RebuildTiles(std::span<const NavMeshTileCoord> tiles, std::span<const NavMeshCarveShape> carves);

private:
  struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const noexcept;
  };
  struct TileBin {
    std::vector<int> solids;     // indices into the geometry's solids
    std::vector<int> triangles;  // triangle indices
  };
  NavMeshData() = default;
  [[nodiscard]] int TileIndex(int x, int z) const noexcept { return z * _tilesX + x; }

  NavMeshBuildSettings _settings;
  NavMeshGeometry _geometry;
  std::vector<TileBin> _bins;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> _navMesh;
  glm::vec3 _boundsMin{0.0f};
  glm::vec3 _boundsMax{0.0f};
  float _tileWorld = 0.0f;  // tile side in metres
  float _border = 0.0f;     // border around a tile's build area in metres
  int _tilesX = 0;
  int _tilesZ = 0;
};

}  // namespace Engine
