/*
 * Keeps a box as centre and half extents and works out its corners when asked, so growing it means
 * going to corners and back.
 */
#pragma once
// Axis-aligned box by centre and half extents.
#include <algorithm>

#include <glm/glm.hpp>

namespace Engine {

template <class T>
class TypeBuilder;

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  [[nodiscard]] glm::vec3 size() const noexcept { return extents * 2.0f; }
  [[nodiscard]] glm::vec3 min() const noexcept { return center - extents; }
  [[nodiscard]] glm::vec3 max() const noexcept { return center + extents; }
  [[nodiscard]] bool Contains(glm::vec3 p) const noexcept {
    return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
  }
  // The box's own corners count too: centre 0 and extents 0 with p.x = 4 give lo 0 and hi 4, so
  // centre 2 and extents 2.
  void Encapsulate(glm::vec3 p) {
    glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  [[nodiscard]] static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

  template <class B>
  static void Reflect(B& t) {
    t.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
  }
};

}  // namespace Engine
