/*
 * Registers an obstacle with the world's navigation service while it is enabled, and computes the
 * world-space volume it carves. A cylinder stays an upright cylinder; a box becomes the convex
 * outline of its projected corners plus a height range. The handle from OnEnable is what OnDisable
 * uses to take the obstacle out again.
 */
#include "engine/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavigationService.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {
namespace {

// Twice the signed area of triangle o, a, b: (0,0), (1,0), (1,1) gives 1. Zero means the points
// are collinear or coincide.
float Cross2(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull in the XZ plane (monotone chain), counter-clockwise seen from above.
std::vector<glm::vec3> HullXZ(std::vector<glm::vec2> points) {
  if (points.size() < 3) return {};
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Walks back for the other chain. `lower` stops the pops from eating into the finished first
  // chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  // The second chain ends on the starting point, which would otherwise appear twice.
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<glm::vec3> out;
  out.reserve(hull.size());
  for (glm::vec2 p : hull) out.emplace_back(p.x, 0.0f, p.y);
  return out;
}

}  // namespace

NavMeshCarveShape NavMeshObstacle::WorldShape(float reachBelow) const {
  NavMeshCarveShape s;
  s.shape = shape;
  const Transform* t = transform();
  if (shape == NavMeshObstacleShape::Cylinder) {
    // The object's rotation moves the centre but does not tilt the cylinder. The larger horizontal
    // scale is used so that the circle covers a stretched shape, and abs keeps mirrored scales
    // positive.
    const glm::vec3 scale = glm::abs(t->lossyScale());
    const glm::vec3 c = t->TransformPoint(center);
    s.radius = std::max(radius, 0.0f) * std::max(scale.x, scale.z);
    const float h = std::max(height, 0.0f) * scale.y;
    s.base = c - glm::vec3(0.0f, h * 0.5f, 0.0f);
    // Only the lower limit is extended, the base stays: height 2 centred at y = 1 with reachBelow
    // 0.5 gives base 0, minY -0.5 and maxY 2.
    s.minY = s.base.y - reachBelow;
    s.maxY = s.base.y + h;
    s.min = glm::vec3(c.x - s.radius, s.minY, c.z - s.radius);
    s.max = glm::vec3(c.x + s.radius, s.maxY, c.z + s.radius);
    return s;
  }
  const glm::mat4 m = t->localToWorldMatrix();
  std::vector<glm::vec2> flat;
  s.min = glm::vec3(1e30f);
  s.max = glm::vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local =
        center + 0.5f * glm::vec3((i & 1) ? size.x : -size.x, (i & 2) ? size.y : -size.y, (i & 4) ? size.z : -size.z);
    const glm::vec3 w(m * glm::vec4(local, 1.0f));
    flat.emplace_back(w.x, w.z);
    s.min = glm::min(s.min, w);
    s.max = glm::max(s.max, w);
  }
  // An upright box projects its corners in coinciding pairs; the hull drops the duplicates and
  // leaves four points.
  s.footprint = HullXZ(std::move(flat));
  s.min.y -= reachBelow;
  s.minY = s.min.y;
  s.maxY = s.max.y;
  return s;
}

void NavMeshObstacle::OnEnable() {
  World* world = World::Current();
  if (!world) return;
  // Acquired once and kept across disabling, so enabling again only adds a new obstacle.
  if (!_service) _service = NavigationService::Acquire(*world);
  _handle = _service->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (_service && _handle) _service->RemoveObstacle(_handle);
  _handle = {};
}

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  t.Base<Behaviour>()
      .Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .NonNegative()
      .Field("height", &NavMeshObstacle::height)
      .NonNegative()
      .Field("carving", &NavMeshObstacle::carving)
      .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::NavMeshObstacle, "NavMeshObstacle")
