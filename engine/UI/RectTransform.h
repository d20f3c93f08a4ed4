#pragma once
// Screen-space layout of a UI object, beside its Transform. Rects are in pixels, (0, 0) at the
// bottom left of the screen; a root canvas covers the whole screen.
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"

namespace Engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  [[nodiscard]] glm::vec2 max() const noexcept { return min + size; }
  [[nodiscard]] glm::vec2 center() const noexcept { return min + size * 0.5f; }
  [[nodiscard]] bool Contains(glm::vec2 p) const noexcept {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform final : public Behaviour {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  // The rect on screen, from the nearest RectTransform above (or the screen).
  [[nodiscard]] Rect ScreenRect() const;
  // Screen point to a point relative to this rect's pivot.
  [[nodiscard]] glm::vec2 ScreenToLocal(glm::vec2 screen) const;

  static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace Engine
