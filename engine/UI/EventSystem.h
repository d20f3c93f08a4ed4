#pragma once
// Pointer input for the UI: a screen point is tested against the graphics of every canvas (top
// canvas and last-drawn graphic first); the hit object and its parents receive the event.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {

class Canvas;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  Ref<GameObject> pointerPress;  // the object that took the press
};

class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Hit test of one canvas: graphics with raycastTarget under groups that block raycasts.
class GraphicRaycaster final : public Behaviour {
public:
  // Hit objects under the point, topmost first.
  void Raycast(glm::vec2 screen, std::vector<GameObject*>& hits) const;
  static void Reflect(TypeBuilder<GraphicRaycaster>& t);
};

class EventSystem final {
public:
  // Press, drag and release of one pointer; a release over the pressed object is a click.
  static void PointerDown(glm::vec2 screen, int pointerId = 0);
  static void PointerMove(glm::vec2 screen, int pointerId = 0);
  static void PointerUp(glm::vec2 screen, int pointerId = 0);
  static void Click(glm::vec2 screen) {
    PointerDown(screen);
    PointerUp(screen);
  }
  // Topmost hit object over all shown canvases (highest sorting order first); null when none.
  [[nodiscard]] static GameObject* RaycastAll(glm::vec2 screen);
  // Forgets pointers in progress (a new world, tests).
  static void Reset();
};

}  // namespace Engine
