/*
 * Reduces shapes to world-space data in two stores: convex solids as lists of bounding planes, and
 * a shared vertex and index list with one area per triangle. Primitives get their planes from a
 * support function sampled along fixed normals, convex meshes from their own triangles. Solids
 * enter through Push, while surfaces are appended directly. Both routes must call Grow, since the
 * overall bounds are kept up to date as geometry arrives.
 */
#include "engine/Navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {
namespace {

// Directions whose tangent planes bound a round shape: 9 latitudes x 16 longitudes and the poles.
// The faceted hull is at most ~3% larger than the round shape, well under a cell for props.
const std::vector<glm::vec3>& RoundDirections() {
  // Built on first use and then shared. The rings run from -80 to 80 degrees in steps of 20, so a
  // solid gets 9 * 16 + 2 = 146 planes.
  static const std::vector<glm::vec3> directions = [] {
    std::vector<glm::vec3> d;
    for (int lat = -4; lat <= 4; ++lat) {
      const float phi = glm::radians(20.0f * static_cast<float>(lat));
      for (int lon = 0; lon < 16; ++lon) {
        const float theta = glm::radians(22.5f * static_cast<float>(lon));
        d.emplace_back(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
      }
    }
    d.emplace_back(0.0f, 1.0f, 0.0f);
    d.emplace_back(0.0f, -1.0f, 0.0f);
    return d;
  }();
  return directions;
}

// The caps of a cylinder stay exact, while its side becomes a 16-gon around the circle, with
// corners 1 / cos(11.25 degrees), about 2%, too far out.
const std::vector<glm::vec3>& PrismDirections() {
  static const std::vector<glm::vec3> directions = [] {
    std::vector<glm::vec3> d;
    for (int lon = 0; lon < 16; ++lon) {
      const float theta = glm::radians(22.5f * static_cast<float>(lon));
      d.emplace_back(std::cos(theta), 0.0f, std::sin(theta));
    }
    d.emplace_back(0.0f, 1.0f, 0.0f);
    d.emplace_back(0.0f, -1.0f, 0.0f);
    return d;
  }();
  return directions;
}

// Half-space n.p <= d under the affine map p' = A p + t: n' = A^-T n, d' = d + n'.t, normalised.
glm::vec4 TransformPlane(const glm::mat3& inverseTranspose, glm::vec3 translation, glm::vec3 n, float d) {
  // The inverse transpose keeps normals perpendicular under uneven scale. With X scaled by 2 and
  // moved by 3, the plane x <= 0.5 gives n2 = (0.5, 0, 0) and d2 = 0.5 + 1.5 = 2; dividing both by
  // 0.5 yields x <= 4.
  glm::vec3 n2 = inverseTranspose * n;
  float d2 = d + glm::dot(n2, translation);
  const float len = glm::length(n2);
  if (len > 0.0f) {
    n2 /= len;
    d2 /= len;
  }
  return {n2, d2};
}

// Bounds the eight mapped corners of the local box, not the shape itself, so the result can be
// loose: a unit sphere turned 45 degrees about Y gets a half-width of about 0.71 instead of 0.5.
void WorldBounds(const glm::mat4& toWorld, glm::vec3 localMin, glm::vec3 localMax, glm::vec3& outMin,
                 glm::vec3& outMax) {
  outMin = glm::vec3(1e30f);
  outMax = glm::vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? localMax.x : localMin.x, (i & 2) ? localMax.y : localMin.y,
                           (i & 4) ? localMax.z : localMin.z);
    const glm::vec3 w = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
    outMin = glm::min(outMin, w);
    outMax = glm::max(outMax, w);
  }
}

// A round or boxy unit shape from its support function h(n) = max over the shape of n.p: the
// tangent planes n.p <= h(n) for a fixed set of directions bound it from outside.
NavMeshGeometry::Solid SupportSolid(const glm::mat4& toWorld, const std::vector<glm::vec3>& directions,
                                    const std::function<float(glm::vec3)>& support, glm::vec3 localMin,
                                    glm::vec3 localMax, int area) {
  NavMeshGeometry::Solid s;
  const glm::mat3 linear(toWorld);
  const glm::mat3 inverseTranspose = glm::transpose(glm::inverse(linear));
  const glm::vec3 translation(toWorld[3]);
  s.planes.reserve(directions.size());
  for (glm::vec3 n : directions) s.planes.push_back(TransformPlane(inverseTranspose, translation, n, support(n)));
  WorldBounds(toWorld, localMin, localMax, s.min, s.max);
  s.area = area;
  return s;
}

}  // namespace

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, int area) {
  static const std::vector<glm::vec3> axes = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // The constant 0.5 holds only because these normals are the axes; a slanted normal would need a
  // larger distance.
  Push(SupportSolid(
      toWorld, axes, [](glm::vec3) { return 0.5f; }, glm::vec3(-0.5f), glm::vec3(0.5f), area));
}

void NavMeshGeometry::AddSphere(const glm::mat4& toWorld, int area) {
  Push(SupportSolid(
      toWorld, RoundDirections(), [](glm::vec3) { return 0.5f; }, glm::vec3(-0.5f), glm::vec3(0.5f), area));
}

void NavMeshGeometry::AddCylinder(const glm::mat4& toWorld, int area) {
  // The disc counts through the horizontal part of n and the height through n.y.
  auto support = [](glm::vec3 n) { return 0.5f * std::sqrt(n.x * n.x + n.z * n.z) + 0.5f * std::abs(n.y); };
  Push(SupportSolid(toWorld, PrismDirections(), support, glm::vec3(-0.5f), glm::vec3(0.5f), area));
}

void NavMeshGeometry::AddCapsule(const glm::mat4& toWorld, float radius, float height, int area) {
  radius = std::max(radius, 0.0f);
  // Half the height without the caps: radius 0.5 and height 2 give 0.5, which puts the top plane
  // at 0.5 + 0.5 = 1. A height below twice the radius clamps to 0 and leaves a sphere.
  const float halfSegment = std::max(height * 0.5f - radius, 0.0f);
  // A segment along Y swept by a sphere: h(n) = r + halfSegment * |n.y|.
  auto support = [radius, halfSegment](glm::vec3 n) { return radius + halfSegment * std::abs(n.y); };
  const glm::vec3 extent(radius, halfSegment + radius, radius);
  Push(SupportSolid(toWorld, RoundDirections(), support, -extent, extent, area));
}

void NavMeshGeometry::AddCone(const glm::mat4& toWorld, int area) {
  // Hull of the apex (0, 0.5, 0) and the base disc of radius 0.5 at y = -0.5.
  auto support = [](glm::vec3 n) {
    // The support of a hull is the larger of its parts' supports: straight up the apex wins with
    // 0.5 against -0.5, sideways the disc wins with 0.5 against 0.
    return std::max(0.5f * n.y, -0.5f * n.y + 0.5f * std::sqrt(n.x * n.x + n.z * n.z));
  };
  Push(SupportSolid(toWorld, RoundDirections(), support, glm::vec3(-0.5f), glm::vec3(0.5f), area));
}

void NavMeshGeometry::AddSolidFromPoints(std::span<const glm::vec3> points, std::span<const int> indices, int area) {
  if (points.empty() || indices.size() < 3) return;
  Solid s;
  s.area = area;
  s.min = glm::vec3(1e30f);
  s.max = glm::vec3(-1e30f);
  glm::vec3 centroid(0.0f);
  for (glm::vec3 p : points) {
    centroid += p;
    s.min = glm::min(s.min, p);
    s.max = glm::max(s.max, p);
  }
  centroid /= static_cast<float>(points.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const auto i0 = static_cast<std::size_t>(indices[t]), i1 = static_cast<std::size_t>(indices[t + 1]),
               i2 = static_cast<std::size_t>(indices[t + 2]);
    // A negative index has become a huge unsigned value, so one comparison rejects both ends of
    // the range.
    if (i0 >= points.size() || i1 >= points.size() || i2 >= points.size()) continue;
    glm::vec3 n = glm::cross(points[i1] - points[i0], points[i2] - points[i0]);
    const float len = glm::length(n);
    if (len < 1e-9f) continue;
    n /= len;
    float d = glm::dot(n, points[i0]);
    // The average of the points lies inside their hull, so an outward plane must have it on the
    // inner side.
    if (glm::dot(n, centroid) > d) {  // faces the inside: flip, whatever the winding
      n = -n;
      d = -d;
    }
    s.planes.emplace_back(n, d);
  }
  // A solid without planes would bound nothing, so it is dropped when all its triangles were
  // skipped.
  if (!s.planes.empty()) Push(std::move(s));
}

void NavMeshGeometry::AddConvexMesh(std::span<const glm::vec3> vertices, std::span<const int> indices,
                                    const glm::mat4& toWorld, int area) {
  std::vector<glm::vec3> world;
  world.reserve(vertices.size());
  // Mapping the points first gives world-space planes directly; a mirroring transform is harmless
  // because facing is decided by the centroid.
  for (glm::vec3 v : vertices) world.emplace_back(toWorld * glm::vec4(v, 1.0f));
  AddSolidFromPoints(world, indices, area);
}

void NavMeshGeometry::AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices,
                                   const glm::mat4& toWorld, int area) {
  // Offset into the shared list: with 10 vertices already stored, local index 2 becomes 12.
  const int base = static_cast<int>(_vertices.size());
  for (glm::vec3 v : vertices) {
    const glm::vec3 w(toWorld * glm::vec4(v, 1.0f));
    _vertices.push_back(w);
    Grow(w);
  }
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const int n = static_cast<int>(vertices.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    _indices.insert(_indices.end(), {base + a, base + b, base + c});
    // Pushed only together with three indices, because triangleCount() counts these entries.
    _triangleAreas.push_back(static_cast<std::uint8_t>(area));
  }
}

void NavMeshGeometry::AddQuad(const glm::mat4& toWorld, int area) {
  static const glm::vec3 corners[] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  static const int quad[] = {0, 1, 2, 0, 2, 3};
  AddTriangles(corners, quad, toWorld, area);
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
  _solids.insert(_solids.end(), other._solids.begin(), other._solids.end());
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
  for (int i : other._indices) _indices.push_back(base + i);
  _triangleAreas.insert(_triangleAreas.end(), other._triangleAreas.begin(), other._triangleAreas.end());
  // The inverted bounds of an empty source must not reach Grow: they would stretch _min to -1e30
  // and _max to 1e30.
  if (!other.empty()) {
    Grow(other._min);
    Grow(other._max);
  }
}

void NavMeshGeometry::Clear() {
  _solids.clear();
  _vertices.clear();
  _indices.clear();
  _triangleAreas.clear();
  // Inverted, so that the first point given to Grow becomes both min and max.
  _min = glm::vec3(1e30f);
  _max = glm::vec3(-1e30f);
}

void NavMeshGeometry::Push(Solid solid) {
  Grow(solid.min);
  Grow(solid.max);
  _solids.push_back(std::move(solid));
}

void NavMeshGeometry::Grow(glm::vec3 p) noexcept {
  _min = glm::min(_min, p);
  _max = glm::max(_max, p);
}

}  // namespace Engine
