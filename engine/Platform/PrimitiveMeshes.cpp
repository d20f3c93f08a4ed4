/*
 * Builds each primitive as a plain triangle list without indices, three vertices per triangle
 * sharing one face normal. BuildPrimitiveMesh describes a shape as quads, discs or a profile
 * turned about the y axis, and all of these end in Builder::Tri, which settles the facing and
 * appends to one vertex list. Facing comes from a point inside the shape, so corner order matters
 * little but that point must lie behind the face.
 */
#include "engine/Platform/PrimitiveMeshes.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSides = 12;

struct Builder {
  std::vector<MeshVertex> v;
  // One triangle with its face normal turned outwards from `inside`.
  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // Squared length of the cross product: slivers with no usable normal are dropped, such as the
    // half of a quad that collapses at a sphere pole or cone tip.
    if (glm::dot(n, n) < 1e-12f) return;
    n = glm::normalize(n);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
      // The corners are swapped along with the normal so that winding and normal keep agreeing.
      n = -n;
      std::swap(b, c);
    }
    v.push_back({a, n});
    v.push_back({b, n});
    v.push_back({c, n});
  }
  // Splits along the a-c diagonal, so the corners must be given in order around the edge.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
    Tri(a, b, c, inside);
    Tri(a, c, d, inside);
  }
};

glm::vec3 Ring(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// Rings of a surface of revolution: (radius, y) pairs from bottom to top.
void Revolve(Builder& b, const std::vector<glm::vec2>& profile, glm::vec3 inside) {
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < kSides; ++s) {
      const float a0 = 2.0f * kPi * static_cast<float>(s) / kSides;
      const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSides;
      const glm::vec3 p00 = Ring(a0, profile[r].x, profile[r].y), p01 = Ring(a1, profile[r].x, profile[r].y);
      const glm::vec3 p10 = Ring(a0, profile[r + 1].x, profile[r + 1].y);
      const glm::vec3 p11 = Ring(a1, profile[r + 1].x, profile[r + 1].y);
      // Each band is judged from the axis point halfway up it, which works for long profiles as
      // well as short ones.
      const glm::vec3 centre(0.0f, (profile[r].y + profile[r + 1].y) * 0.5f, 0.0f);
      (void)inside;
      b.Tri(p00, p01, p11, centre);
      b.Tri(p00, p11, p10, centre);
    }
  }
}

void AddDisc(Builder& b, float radius, float y, float insideY) {
  for (int s = 0; s < kSides; ++s) {
    const float a0 = 2.0f * kPi * static_cast<float>(s) / kSides;
    const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSides;
    b.Tri({0, y, 0}, Ring(a0, radius, y), Ring(a1, radius, y), {0, insideY, 0});
  }
}
}  // namespace

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveType type) {
  Builder b;
  switch (type) {
    case PrimitiveType::Cube: {
      const float h = 0.5f;
      const glm::vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                              {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
      const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
      for (auto& f : faces) b.Quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], glm::vec3(0.0f));
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<glm::vec2> profile;
      const int rings = 7;
      // Eight profile points from -90 to 90 degrees make seven bands.
      for (int i = 0; i <= rings; ++i) {
        const float t = -kPi * 0.5f + kPi * static_cast<float>(i) / rings;
        profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
      }
      Revolve(b, profile, glm::vec3(0.0f));
      break;
    }
    case PrimitiveType::Cylinder:
      Revolve(b, {{0.5f, -1.0f}, {0.5f, 1.0f}}, glm::vec3(0.0f));
      AddDisc(b, 0.5f, -1.0f, 0.0f);
      AddDisc(b, 0.5f, 1.0f, 0.0f);
      break;
    case PrimitiveType::Capsule: {
      std::vector<glm::vec2> profile;
      const int cap = 3;
      for (int i = 0; i <= cap; ++i) {
        const float t = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / cap;
        profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
      }
      // The lower cap ends at (0.5, -0.5) and this one starts at (0.5, 0.5), so the band between
      // them becomes the straight wall.
      for (int i = 0; i <= cap; ++i) {
        const float t = kPi * 0.5f * static_cast<float>(i) / cap;
        profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
      }
      Revolve(b, profile, glm::vec3(0.0f));
      break;
    }
    case PrimitiveType::Cone:
      Revolve(b, {{0.5f, 0.0f}, {0.0f, 1.0f}}, {0, 0.3f, 0});
      AddDisc(b, 0.5f, 0.0f, 0.5f);
      break;
    case PrimitiveType::Plane:
      // The inside point lies below the plane, which turns its normal up.
      b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, -1, 0});
      break;
  }
  // A member of a local is not moved implicitly, so without the move the whole list would be
  // copied.
  return std::move(b.v);
}

}  // namespace Engine
