/*
 * Turns pointer clicks into button callbacks and places the children of a layout group. A click
 * reaches Press, which checks the button's own state and the canvas groups above before it invokes
 * anything. Rebuild walks the children in hierarchy order with a cursor that starts at the top
 * left, and writes anchors and positions that RectTransform::ScreenRect later reads.
 */
#include "engine/UI/Button.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllow(*gameObject(), &CanvasGroup::interactable);
}

// The designer-wired callbacks run before the code listeners. The check sits here, so direct calls
// and reflected ones obey it as well as clicks.
void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  clicked.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Behaviour>()
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Method("Press", &Button::Press);
}

void LayoutGroup::Rebuild() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const Rect area = own->ScreenRect();
  const glm::vec2 ownPivot = area.min + area.size * own->pivot;
  // Children are placed from the top left corner, inside the padding.
  glm::vec2 cursor(area.min.x + padding.x, area.max().y - padding.z);
  int column = 0;
  // One spacing is added to the width because n cells have only n - 1 gaps. Width 350, padding 10
  // + 10, spacing 10 and cells of 100 give 340 / 110, so 3 columns; at least one is kept when
  // nothing fits.
  const int columns =
      constraintCount > 0
          ? constraintCount
          : std::max(1, static_cast<int>((area.size.x - padding.x - padding.y + spacing) / (cellSize.x + spacing)));
  for (Transform* childTransform : transform()->children()) {
    GameObject* child = childTransform->gameObject();
    auto* rect = child->GetComponent<RectTransform>();
    // Skipped children take no slot, so the ones after them close up.
    if (!rect || !child->activeSelf()) continue;
    const glm::vec2 size = axis == LayoutAxis::Grid ? cellSize : rect->sizeDelta;
    if (axis == LayoutAxis::Grid) rect->sizeDelta = cellSize;
    // Anchor the child at the parent's pivot so anchoredPosition is relative to it.
    rect->anchorMin = rect->anchorMax = own->pivot;
    const glm::vec2 topLeft = cursor;
    // This is the child's pivot point, not always its centre. From a top left of (10, 290), size
    // (100, 40) with pivot (0.5, 0.5) gives (60, 270). Screen y grows upwards, hence the
    // subtraction.
    const glm::vec2 centre(topLeft.x + size.x * rect->pivot.x, topLeft.y - size.y * (1.0f - rect->pivot.y));
    rect->anchoredPosition = centre - ownPivot;
    switch (axis) {
      case LayoutAxis::Horizontal:
        cursor.x += size.x + spacing;
        break;
      case LayoutAxis::Vertical:
        cursor.y -= size.y + spacing;
        break;
      case LayoutAxis::Grid:
        if (++column >= columns) {
          column = 0;
          cursor.x = area.min.x + padding.x;
          cursor.y -= cellSize.y + spacing;
        } else {
          cursor.x += cellSize.x + spacing;
        }
        break;
    }
  }
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Base<Behaviour>()
      .Field("axis", &LayoutGroup::axis)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("padding", &LayoutGroup::padding)
      .Field("cellSize", &LayoutGroup::cellSize)
      .Field("constraintCount", &LayoutGroup::constraintCount)
      .Method("Rebuild", &LayoutGroup::Rebuild);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Button, "Button")
ENGINE_REGISTER_TYPE(Engine::LayoutGroup, "LayoutGroup")
