/*
 * Turns collected geometry into a tiled Detour mesh and rebuilds single tiles when obstacles carve
 * it. Build corrects the settings, lays a grid over the bounds, sorts solids and triangles into
 * bins per tile, runs BuildTile on several threads and adds the results to Detour on the calling
 * thread. Geometry, bins and settings stay in the object, because RebuildTiles feeds them through
 * BuildTile again with a new set of carves. TilesTouching names the tiles a changed shape reaches,
 * which is the list RebuildTiles takes.
 */
#include "engine/Navigation/NavMeshData.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/Core/Log.h"

namespace Engine {
namespace {

// Polygon references are 32 bits (DT_POLYREF64 stays undefined): tile and polygon bits share 22,
// the rest is the salt that makes stale references fail.
constexpr int kRefBits = 22;
// 14 tile bits leave 8 polygon bits, so the largest grid has 16384 tiles of up to 256 polygons
// each. The 10 bits left for salt are the fewest Detour's init accepts.
constexpr int kMaxTileBits = 14;
// Detour's own limit per polygon; dtCreateNavMeshData refuses more.
constexpr int kVertsPerPoly = 6;

// Recast reports through its context; keep the first error so the main thread can log it.
class BuildContext final : public rcContext {
public:
  // BuildTile makes its own context for each tile, so worker threads do not share the error
  // string.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string error;

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // A negative length cast to size_t would become huge, hence the clamp to 0.
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
  }
};

// Recast objects come from Recast's allocator and must go back through its matching free
// functions, so each type gets a deleter for unique_ptr.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const noexcept { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const noexcept { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
  void operator()(rcContourSet* p) const noexcept { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const noexcept { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const noexcept { rcFreePolyMeshDetail(p); }
};

// Null data with an empty error means the tile has nothing walkable; a filled error means a build
// step failed. The data is a raw Detour allocation: whoever holds the result must hand it to the
// mesh or free it with dtFree.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
  std::string error;
};

NavMeshBuildSettings Sanitised(NavMeshBuildSettings s) {
  auto fix = [](float& value, float low, float fallback, const char* name) {
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    if (!(value >= low)) {
      Log::Warning(std::string("NavMeshBuildSettings.") + name + " = " + std::to_string(value) +
                   " is out of range; using " + std::to_string(fallback));
      value = fallback;
    }
  };
  fix(s.cellSize, 0.01f, 0.25f, "cellSize");
  fix(s.cellHeight, 0.01f, 0.125f, "cellHeight");
  fix(s.agentRadius, 0.0f, 0.5f, "agentRadius");
  // Uses cellHeight as its lower limit, so cellHeight has to be corrected first. The agent is then
  // at least one cell tall.
  fix(s.agentHeight, s.cellHeight, 2.0f, "agentHeight");
  fix(s.agentClimb, 0.0f, 0.4f, "agentClimb");
  fix(s.minRegionArea, 0.0f, 2.0f, "minRegionArea");
  // Stopping at 89 keeps the cosine used as walkable threshold above zero, so a vertical face
  // cannot pass as ground.
  s.agentSlope = std::clamp(s.agentSlope, 0.0f, 89.0f);
  if (s.tileSize < 16 || s.tileSize > 128) {
    const int clamped = std::clamp(s.tileSize, 16, 128);
    Log::Warning("NavMeshBuildSettings.tileSize = " + std::to_string(s.tileSize) + " is out of range; using " +
                 std::to_string(clamped) + " (32-64 cells suit an agent of radius 0.5 m)");
    s.tileSize = clamped;
  }
  return s;
}

// Converts metres to cells, rounding against the agent: height and radius up, climb down. With
// cells of 0.25 by 0.125 m, a height of 2.0 gives 16 cells, a radius of 0.5 gives 2, and a climb
// of 0.4 gives 3 (3.2 rounded down).
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
  rcConfig c;
  std::memset(&c, 0, sizeof(c));
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // An area in square metres becomes a number of cells: 2.0 m² at a cell size of 0.25 is 2.0 /
  // 0.0625 = 32.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = s.tileSize;
  // The border lets a tile see its neighbours' ground, so erosion and regions come out right up to
  // the tile edge. A radius of 2 cells gives a border of 5, and a 64-cell tile is then rasterised
  // as 74 by 74.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.width;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = 1.0f * c.ch;
  return c;
}

// Compares footprints in x and z; height is left out because a tile spans the whole vertical
// range. Touching edges count as overlap.
bool Overlaps(glm::vec3 aMin, glm::vec3 aMax, const float* bMin, const float* bMax) {
  return aMin.x <= bMax[0] && aMax.x >= bMin[0] && aMin.z <= bMax[2] && aMax.z >= bMin[2];
}

// The solid's extent over the cell [x0, x0 + cs] x [z0, z0 + cs]. Each plane is tested at the
// corner of the cell that favours it, so the column is a superset of the solid there: a wall
// thinner than a cell still blocks every cell it crosses, as triangle rasterisation would.
// `top` is the plane bounding it from above (-1 when none).
bool SolidColumn(const NavMeshGeometry::Solid& solid, float x0, float z0, float cs, float& lo, float& hi, int& top) {
  lo = -1e30f;
  hi = 1e30f;
  top = -1;
  for (std::size_t i = 0; i < solid.planes.size(); ++i) {
    const glm::vec4& p = solid.planes[i];
    // The inside of a plane is where dot(normal, point) <= w. For a face x <= 1, the plane (1, 0,
    // 0, 1), the cell's low edge is tested: a cell starting at 0.9 gives b = 0.1 and stays, one
    // starting at 1.15 gives -0.15 and is dropped.
    const float px = p.x > 0.0f ? x0 : x0 + cs;
    const float pz = p.z > 0.0f ? z0 : z0 + cs;
    const float b = p.w - p.x * px - p.z * pz;
    // A vertical plane sets no height limit; it can only reject the column. Dividing by its
    // near-zero y would give meaningless heights.
    if (std::abs(p.y) < 1e-6f) {
      if (b < 0.0f) return false;
    } else if (p.y > 0.0f) {
      // The lowest upper plane wins, and on a tie the first one stays as `top`.
      if (const float t = b / p.y; t < hi) {
        hi = t;
        top = static_cast<int>(i);
      }
    } else {
      lo = std::max(lo, b / p.y);
    }
  }
  // When the floor meets or passes the ceiling, the column misses the solid.
  return lo < hi;
}

struct CellRange {
  int x0, x1, z0, z1;
};
// Inclusive cell range under a box, clamped to the grid. With bmin 0 and cells of 0.25, a box from
// 0.3 to 1.0 covers cells 1 to 4. A box outside the grid gives an end below its start, so the
// callers' loops do not run.
CellRange CellsUnder(glm::vec3 min, glm::vec3 max, const float* bmin, float cs, int width, int height) {
  return {std::max(0, static_cast<int>(std::floor((min.x - bmin[0]) / cs))),
          std::min(width - 1, static_cast<int>(std::floor((max.x - bmin[0]) / cs))),
          std::max(0, static_cast<int>(std::floor((min.z - bmin[2]) / cs))),
          std::min(height - 1, static_cast<int>(std::floor((max.z - bmin[2]) / cs)))};
}

// Fills the columns of a convex solid into the heightfield.
void FillSolid(rcContext& ctx, rcHeightfield& hf, const NavMeshGeometry::Solid& solid, float walkableThreshold,
               int flagMergeThreshold) {
  const float cs = hf.cs, ch = hf.ch;
  if (solid.max.y < hf.bmin[1] || solid.min.y > hf.bmax[1]) return;
  const CellRange r = CellsUnder(solid.min, solid.max, hf.bmin, cs, hf.width, hf.height);
  const float heightRange = hf.bmax[1] - hf.bmin[1];
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      float lo, hi;
      int top;
      if (!SolidColumn(solid, hf.bmin[0] + static_cast<float>(x) * cs, hf.bmin[2] + static_cast<float>(z) * cs, cs, lo,
                       hi, top))
        continue;
      const float spanMin = lo - hf.bmin[1], spanMax = hi - hf.bmin[1];
      // Tested again per column, because a sloped solid that reaches into the height range can
      // still lie outside it over this cell.
      if (spanMax < 0.0f || spanMin > heightRange) continue;
      const int smin = std::clamp(static_cast<int>(std::floor(spanMin / ch)), 0, RC_SPAN_MAX_HEIGHT);
      // A span is at least one cell high. A solid whose top is exactly at the bottom of the
      // heightfield rounds to 0 and is raised to 1, since an empty span would not register.
      const int smax = std::clamp(static_cast<int>(std::ceil(spanMax / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
      // The plane that caps this column decides, so one solid can be walkable on a gentle face and
      // blocked on a steep one. The test relies on unit normals: with a 45 degree limit the
      // threshold is about 0.707, and a 30 degree ramp with y = 0.866 passes.
      const bool walkable = top >= 0 && solid.planes[static_cast<std::size_t>(top)].y >= walkableThreshold &&
                            solid.area != kNavMeshNotWalkableArea;
      const unsigned char area = walkable ? static_cast<unsigned char>(solid.area + 1) : RC_NULL_AREA;
      // When span tops merge within the threshold, Recast keeps the higher area id, so walkable
      // ground beats the null area.
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                flagMergeThreshold);
    }
  }
}

// A "not walkable" solid takes away the ground it covers even where that ground is within climbing
// height of its top (rasterising alone would let the walkable ground below win the merge).
void MarkSolidNotWalkable(rcCompactHeightfield& chf, const NavMeshGeometry::Solid& solid, float climb) {
  const float cs = chf.cs, ch = chf.ch;
  const CellRange r = CellsUnder(solid.min, solid.max, chf.bmin, cs, chf.width, chf.height);
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      float lo, hi;
      int top;
      if (!SolidColumn(solid, chf.bmin[0] + static_cast<float>(x) * cs, chf.bmin[2] + static_cast<float>(z) * cs, cs,
                       lo, hi, top))
        continue;
      const rcCompactCell& cell = chf.cells[x + z * chf.width];
      for (unsigned int i = cell.index, n = cell.index + cell.count; i < n; ++i) {
        // A compact span's y is the floor of the open space above solid matter. With a solid from
        // 0 to 0.2 and a climb of 0.375, floors from -0.375 to 0.575 are removed.
        const float floor = chf.bmin[1] + static_cast<float>(chf.spans[i].y) * ch;
        if (floor >= lo - climb && floor <= hi + climb) chf.areas[i] = RC_NULL_AREA;
      }
    }
  }
}

// One tile through the Recast pipeline. Recast area ids are our area + 1 (0 is Recast's "null").
TileResult BuildTile(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                     const std::vector<int>& solids, const std::vector<int>& triangles,
                     std::span<const NavMeshCarveShape> carves, int tx, int tz, glm::vec3 origin, float minY,
                     float maxY) {
  TileResult result;
  rcConfig cfg = BaseConfig(settings);
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The build box is the tile plus its border on each side. With 16 m tiles, a border of 1.25 and
  // the origin at 0, tile 1 covers 14.75 to 33.25.
  cfg.bmin[0] = origin.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = minY;
  cfg.bmin[2] = origin.z + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = maxY;
  cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * tileWorld + border;

  BuildContext ctx;
  // Names the failed step and appends Recast's first error if there was one. The move is explicit
  // because a variable captured by reference would otherwise be copied on return.
  auto fail = [&](const char* step) {
    result.error = std::string(step) + (ctx.error.empty() ? std::string() : ": " + ctx.error);
    return std::move(result);
  };
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");

  const float walkableThreshold = std::cos(glm::radians(cfg.walkableSlopeAngle));
  if (!triangles.empty()) {
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    const auto& verts = geometry.vertices();
    const auto& indices = geometry.indices();
    for (int t : triangles) {
      const auto base = static_cast<std::size_t>(t) * 3;
      const int a = indices[base], b = indices[base + 1], c = indices[base + 2];
      tris.insert(tris.end(), {a, b, c});
      const glm::vec3 n = glm::cross(verts[static_cast<std::size_t>(b)] - verts[static_cast<std::size_t>(a)],
                                     verts[static_cast<std::size_t>(c)] - verts[static_cast<std::size_t>(a)]);
      const float len = glm::length(n);
      const int area = geometry.triangleAreas()[static_cast<std::size_t>(t)];
      // The absolute value makes winding irrelevant, so a triangle facing down counts like one
      // facing up. The length test comes first to keep degenerate triangles from dividing by zero.
      const bool walkable = len > 0.0f && std::abs(n.y) / len >= walkableThreshold && area != kNavMeshNotWalkableArea;
      areas.push_back(walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA);
    }
    // Passes the whole vertex array with just this tile's indices; it relies on glm::vec3 being
    // three packed floats.
    if (!rcRasterizeTriangles(&ctx, &verts[0].x, static_cast<int>(verts.size()), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
      return fail("rasterise");
  }
  for (int s : solids)
    FillSolid(ctx, *solid, geometry.solids()[static_cast<std::size_t>(s)], walkableThreshold, cfg.walkableClimb);

  // The filters need the finished heightfield, so they follow both triangles and solids. Order
  // matters: the first makes low steps walkable again, and the next two then remove ledges and
  // places without headroom, including any the first one restored.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // The compact form replaces the heightfield from here on; freeing it now lowers peak memory
  // while several tiles build at once.
  solid.reset();

  // The climb is taken back from whole cells, for example 3 * 0.125 = 0.375 rather than 0.4, to
  // match the threshold the spans were merged with.
  for (int s : solids)
    if (const auto& shape = geometry.solids()[static_cast<std::size_t>(s)]; shape.area == kNavMeshNotWalkableArea)
      MarkSolidNotWalkable(*chf, shape, static_cast<float>(cfg.walkableClimb) * cfg.ch);
  // Carving before erosion: the hole is then inflated by the agent radius like any wall.
  for (const NavMeshCarveShape& carve : carves) {
    // Tested against the box with its border, so an obstacle just over the edge still cuts this
    // tile the way it cuts its neighbour.
    if (!Overlaps(carve.min, carve.max, cfg.bmin, cfg.bmax)) continue;
    if (carve.shape == NavMeshObstacleShape::Cylinder) {
      const float base[3] = {carve.base.x, carve.minY, carve.base.z};
      rcMarkCylinderArea(&ctx, base, carve.radius, carve.maxY - carve.minY, RC_NULL_AREA, *chf);
    } else if (carve.footprint.size() >= 3) {
      std::vector<float> verts;
      verts.reserve(carve.footprint.size() * 3);
      for (glm::vec3 v : carve.footprint) verts.insert(verts.end(), {v.x, carve.minY, v.z});
      rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(carve.footprint.size()), carve.minY, carve.maxY,
                           RC_NULL_AREA, *chf);
    }
  }
  // Distances and regions are computed from what is still walkable, so erosion has to be finished
  // before them.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // Passing the border size marks the border cells as such, which keeps them out of the contours
  // and so out of the polygons.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  // No data and no error: the callers treat this as an empty tile, not a failure.
  if (contours->nconts == 0) return result;  // nothing walkable here

  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  if (pmesh->npolys == 0) return result;

  // Detour polygons carry our area index and one flag bit per area: a filter's include mask is
  // then an area mask. Flags left at 0 would make every query miss the polygon.
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Undoes the shift by one: Recast area 4 becomes area 3 with flag 1 << 3 = 8. The clamp keeps
    // the index within the known areas.
    const int area = std::clamp(static_cast<int>(pmesh->areas[i]) - 1, 0, kNavMeshAreaCount - 1);
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  // These pointers borrow from pmesh and dmesh, which must live until dtCreateNavMeshData has
  // copied them into one block.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these three in world units, unlike the cell counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  params.tileX = tx;
  // Detour's second tile axis is called y but runs along world z.
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &result.data, &result.size)) return fail("Detour tile data");
  result.polys = pmesh->npolys;
  return result;
}

// An unset count uses the hardware threads, at most 8; the inner max covers a platform that
// reports 0. There are never more threads than jobs, so 16 cores with 5 jobs give 5, and no jobs
// give 1.
int ThreadsFor(const NavMeshBuildSettings& s, int jobs) {
  const int threads = s.buildThreads > 0
                          ? s.buildThreads
                          : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  return std::clamp(threads, 1, std::max(1, jobs));
}

// Runs work(i) for i in [0, count) on `threads` threads (the caller's among them); returns when all
// are done. Each i runs once; work must not touch shared state except through its own i.
template <class Work>
void RunParallel(int count, int threads, Work&& work) {
  // Threads draw the next index from a shared counter, so a slow tile holds up one thread while
  // the rest carry on.
  std::atomic<int> next{0};
  auto loop = [&] {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
  };
  // Destroying the pool joins its threads, which is how this function waits. It has to be declared
  // after `next` and `loop`, so that both outlive the workers using them.
  std::vector<std::jthread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(loop);
  loop();
}

// Bits needed to number v items: 1 gives 0, 5 gives 3, 8 gives 3.
int CeilLog2(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

// Also frees the data of tiles added with DT_TILE_FREE_DATA.
void NavMeshData::NavMeshDeleter::operator()(dtNavMesh* mesh) const noexcept {
  dtFreeNavMesh(mesh);
}

NavMeshData::~NavMeshData() = default;

// Takes the geometry by value and keeps it for later rebuilds. Returns null for empty geometry,
// too many tiles or a grid Detour refuses; a single failed tile is logged and leaves a gap in the
// mesh.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshBuildSettings& requested, NavMeshGeometry geometry,
                                                std::span<const NavMeshCarveShape> carves, NavMeshBuildReport* report) {
  const auto started = std::chrono::steady_clock::now();
  if (geometry.empty()) return nullptr;
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->_settings = Sanitised(requested);
  const NavMeshBuildSettings& s = data->_settings;
  // Computed from the corrected settings, as in BuildTile, so the grid and the tiles agree on
  // sizes.
  const rcConfig cfg = BaseConfig(s);
  data->_tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  data->_border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Vertical room for the agent above the highest surface and a little below the lowest.
  data->_boundsMin = geometry.boundsMin() - glm::vec3(0.0f, s.cellHeight * 2.0f, 0.0f);
  data->_boundsMax = geometry.boundsMax() + glm::vec3(0.0f, s.agentHeight, 0.0f);
  const glm::vec3 extent = data->_boundsMax - data->_boundsMin;
  // A 40 m extent with 16 m tiles gives 2.5, rounded up to 3. The minimum of 1 covers geometry
  // with no extent along an axis.
  data->_tilesX = std::max(1, static_cast<int>(std::ceil(extent.x / data->_tileWorld)));
  data->_tilesZ = std::max(1, static_cast<int>(std::ceil(extent.z / data->_tileWorld)));
  const int tileCount = data->_tilesX * data->_tilesZ;
  const int tileBits = CeilLog2(static_cast<unsigned int>(tileCount));
  // 128 x 128 tiles need exactly 14 bits and pass; 129 x 128 need 15 and are refused.
  if (tileBits > kMaxTileBits) {
    Log::Error("Navigation mesh of " + std::to_string(data->_tilesX) + " x " + std::to_string(data->_tilesZ) +
               " tiles is too large for 32-bit polygon references; raise tileSize or build a smaller area");
    return nullptr;
  }
  // The bounds above had to be read before this move; from here on the geometry is reached through
  // the member.
  data->_geometry = std::move(geometry);

  // Bin solids and triangles by the tiles whose build area they overlap.
  data->_bins.assign(static_cast<std::size_t>(tileCount), {});
  // The box grows by the border, so a shape also lands in tiles that see it only there. With 16 m
  // tiles, a border of 1.25 and the origin at 0, a box from 16.5 to 18 lies in tile 1 but is
  // listed for tiles 0 and 1.
  auto binRange = [&](glm::vec3 mn, glm::vec3 mx, auto&& add) {
    const glm::vec3 o = data->_boundsMin;
    const int x0 = std::max(0, static_cast<int>(std::floor((mn.x - data->_border - o.x) / data->_tileWorld)));
    const int x1 =
        std::min(data->_tilesX - 1, static_cast<int>(std::floor((mx.x + data->_border - o.x) / data->_tileWorld)));
    const int z0 = std::max(0, static_cast<int>(std::floor((mn.z - data->_border - o.z) / data->_tileWorld)));
    const int z1 =
        std::min(data->_tilesZ - 1, static_cast<int>(std::floor((mx.z + data->_border - o.z) / data->_tileWorld)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) add(data->_bins[static_cast<std::size_t>(data->TileIndex(x, z))]);
  };
  const NavMeshGeometry& g = data->_geometry;
  for (std::size_t i = 0; i < g.solids().size(); ++i)
    binRange(g.solids()[i].min, g.solids()[i].max, [i](TileBin& bin) { bin.solids.push_back(static_cast<int>(i)); });
  for (std::size_t t = 0; t < g.triangleCount(); ++t) {
    const glm::vec3 a = g.vertices()[static_cast<std::size_t>(g.indices()[t * 3])];
    const glm::vec3 b = g.vertices()[static_cast<std::size_t>(g.indices()[t * 3 + 1])];
    const glm::vec3 c = g.vertices()[static_cast<std::size_t>(g.indices()[t * 3 + 2])];
    // Binning goes by bounding box, so a diagonal triangle may be listed for a tile it misses;
    // rasterising clips it there.
    binRange(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
             [t](TileBin& bin) { bin.triangles.push_back(static_cast<int>(t)); });
  }

  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  params.orig[0] = data->_boundsMin.x;
  params.orig[1] = data->_boundsMin.y;
  params.orig[2] = data->_boundsMin.z;
  params.tileWidth = data->_tileWorld;
  params.tileHeight = data->_tileWorld;
  // Slots are rounded up to a power of two to match the reference bits: 5 tiles take 3 bits, so 8
  // slots, leaving 19 bits or 524288 polygons per tile.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kRefBits - tileBits);
  data->_navMesh.reset(dtAllocNavMesh());
  if (!data->_navMesh || dtStatusFailed(data->_navMesh->init(&params))) {
    Log::Error("Navigation mesh: Detour refused a grid of " + std::to_string(tileCount) + " tiles");
    return nullptr;
  }

  // Tiles are independent: workers build them; Detour takes them on this thread.
  std::vector<TileResult> results(static_cast<std::size_t>(tileCount));
  const int threads = ThreadsFor(s, tileCount);
  // Workers read the shared bins and geometry and write just their own slot; `results` is sized
  // beforehand, so no slot moves. The split of i must agree with TileIndex, which filled the bins:
  // in a grid 3 wide, 7 is x = 1, z = 2.
  RunParallel(tileCount, threads, [&](int i) {
    const TileBin& bin = data->_bins[static_cast<std::size_t>(i)];
    if (bin.solids.empty() && bin.triangles.empty()) return;
    results[static_cast<std::size_t>(i)] =
        BuildTile(s, g, bin.solids, bin.triangles, carves, i % data->_tilesX, i / data->_tilesX, data->_boundsMin,
                  data->_boundsMin.y, data->_boundsMax.y);
  });

  int builtTiles = 0, polys = 0;
  for (TileResult& r : results) {
    if (!r.error.empty()) Log::Error("Navigation mesh tile failed at " + r.error);
    if (!r.data) continue;
    // With DT_TILE_FREE_DATA the mesh owns the data once the call succeeds. After a failure it is
    // still ours, hence the dtFree.
    if (dtStatusFailed(data->_navMesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      Log::Error("Navigation mesh: Detour refused a tile");
      continue;
    }
    ++builtTiles;
    polys += r.polys;
  }
  if (report) {
    // Counts tiles that hold polygons, which can be fewer than the cells of the grid.
    report->tileCount = builtTiles;
    report->polyCount = polys;
    report->threads = threads;
    report->milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }
  return data;
}

int NavMeshData::polyCount() const {
  int count = 0;
  const dtNavMesh* mesh = _navMesh.get();
  // Walks every slot, since rebuilding changes the total; a slot without a header holds no tile.
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

// Grows the box by the border as Build does, so a neighbour that sees the shape only in its border
// is rebuilt too. Appends without duplicates, so calls for several shapes can share one list and
// no tile is built twice.
void NavMeshData::TilesTouching(glm::vec3 min, glm::vec3 max, std::vector<NavMeshTileCoord>& out) const {
  const glm::vec3 o = _boundsMin;
  const int x0 = std::max(0, static_cast<int>(std::floor((min.x - _border - o.x) / _tileWorld)));
  const int x1 = std::min(_tilesX - 1, static_cast<int>(std::floor((max.x + _border - o.x) / _tileWorld)));
  const int z0 = std::max(0, static_cast<int>(std::floor((min.z - _border - o.z) / _tileWorld)));
  const int z1 = std::min(_tilesZ - 1, static_cast<int>(std::floor((max.z + _border - o.z) / _tileWorld)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (std::find(out.begin(), out.end(), NavMeshTileCoord{x, z}) == out.end()) out.push_back({x, z});
}

// Each tile starts again from the stored geometry, so `carves` must hold every shape that should
// still cut it, not just the new ones: a shape left out has its hole filled. Coordinates outside
// the grid are ignored.
void NavMeshData::RebuildTiles(std::span<const NavMeshTileCoord> tiles, std::span<const NavMeshCarveShape> carves) {
  std::vector<NavMeshTileCoord> inside;
  for (const NavMeshTileCoord& t : tiles)
    if (t.x >= 0 && t.z >= 0 && t.x < _tilesX && t.z < _tilesZ) inside.push_back(t);
  std::vector<TileResult> results(inside.size());
  const int count = static_cast<int>(inside.size());
  RunParallel(count, ThreadsFor(_settings, count), [&](int i) {
    const NavMeshTileCoord t = inside[static_cast<std::size_t>(i)];
    const TileBin& bin = _bins[static_cast<std::size_t>(TileIndex(t.x, t.z))];
    if (bin.solids.empty() && bin.triangles.empty()) return;
    results[static_cast<std::size_t>(i)] = BuildTile(_settings, _geometry, bin.solids, bin.triangles, carves, t.x, t.z,
                                                     _boundsMin, _boundsMin.y, _boundsMax.y);
  });
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const NavMeshTileCoord t = inside[i];
    // The old tile goes first because Detour refuses a second one at the same place. It goes even
    // when the new build is empty or failed, leaving a gap. References into it become stale.
    if (dtTileRef old = _navMesh->getTileRefAt(t.x, t.z, 0)) _navMesh->removeTile(old, nullptr, nullptr);
    TileResult& r = results[i];
    if (!r.error.empty()) Log::Error("Navigation mesh tile failed at " + r.error);
    if (r.data && dtStatusFailed(_navMesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(r.data);
  }
}

}  // namespace Engine
