/*
 * Works out screen rectangles from anchors, pivot and size, starting at the screen and going down
 * through the parent rectangles. Nothing is cached, so each call climbs the hierarchy again and
 * sees the latest values.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

namespace {

// Ancestors without a RectTransform are skipped rather than ending the search.
RectTransform* ParentRect(const Transform* t) {
  for (const Transform* p = t->parent(); p; p = p->parent())
    if (auto* r = p->GetComponent<RectTransform>()) return r;
  return nullptr;
}

}  // namespace

Rect RectTransform::ScreenRect() const {
  Rect parent;
  if (RectTransform* p = ParentRect(transform()))
    parent = p->ScreenRect();
  else
    parent = {{0.0f, 0.0f}, glm::vec2(Camera::ScreenSize())};
  const glm::vec2 anchorMinPos = parent.min + anchorMin * parent.size;
  const glm::vec2 anchorSpan = (anchorMax - anchorMin) * parent.size;
  // With equal anchors the span is zero and sizeDelta is the size; with anchors 0 to 1 in an 800
  // wide parent, a sizeDelta of -20 gives 780.
  const glm::vec2 size = anchorSpan + sizeDelta;
  const glm::vec2 pivotPos = anchorMinPos + anchorSpan * pivot + anchoredPosition;
  return {pivotPos - size * pivot, size};
}

// The result is measured from the pivot, so a point on the pivot gives (0, 0).
glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  const Rect r = ScreenRect();
  return screen - (r.min + r.size * pivot);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Base<Behaviour>()
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::RectTransform, "RectTransform")
