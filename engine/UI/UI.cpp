/*
 * Resolves UI rectangles on screen, routes pointer input to handlers, and drives buttons and
 * layout groups. A press raycasts the canvases from the highest sorting order down, takes the
 * topmost hit and climbs its parents to a handler. Moves and the release then work from the state
 * stored for that pointer id, so PointerDown must come first. ScreenRect underlies both hit tests
 * and layout, and is computed afresh from the parents on each call.
 */
#include <algorithm>
#include <map>

#include "engine/Camera/Camera.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
namespace {
// Starts above t and passes over ancestors without a RectTransform; null means the screen serves
// as parent.
RectTransform* ParentRect(const Transform* t) {
  for (const Transform* p = t->parent(); p; p = p->parent())
    if (auto* r = p->GetComponent<RectTransform>()) return r;
  return nullptr;
}

// Whether a group between the object and its canvas blocks or disables it.
bool GroupsAllow(const GameObject& go, bool CanvasGroup::*flag) {
  // The walk begins at the object itself and skips disabled groups. A group's own flag is tested
  // before ignoreParentGroups ends the walk, so it still counts.
  for (const Transform* t = go.transform(); t; t = t->parent()) {
    if (auto* g = t->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!(g->*flag)) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

bool IsRaycastTarget(const GameObject& go) {
  if (auto* image = go.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
  if (auto* text = go.GetComponent<Text>(); text && text->enabled() && text->raycastTarget) return true;
  return false;
}

// Visits a parent before its children, so later entries lie on top. An inactive object drops its
// whole subtree, but one that the point misses does not, since children may reach outside it.
void Collect(const GameObject& go, glm::vec2 screen, std::vector<GameObject*>& drawOrder) {
  if (!go.activeInHierarchy()) return;
  if (IsRaycastTarget(go)) {
    auto* rect = go.GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(screen) && GroupsAllow(go, &CanvasGroup::blocksRaycasts))
      drawOrder.push_back(const_cast<GameObject*>(&go));
  }
  for (Transform* child : go.transform()->children()) Collect(*child->gameObject(), screen, drawOrder);
}

template <class Handler>
Handler* FindHandler(GameObject* go) {
  // Climbs from the object to the root, so a press on a label reaches the button around it.
  // Disabled behaviours are passed over and the search goes on.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components())
      if (auto* h = dynamic_cast<Handler*>(c.get()); h && !c->IsDestroyed()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        return h;
      }
  }
  return nullptr;
}

template <class Handler>
GameObject* OwnerOf(Handler* h) {
  auto* c = dynamic_cast<Component*>(h);
  return c ? c->gameObject() : nullptr;
}

struct PointerState {
  PointerEventData data;
  Ref<GameObject> dragTarget;
};
// One map serves all pointer calls. Map nodes stay put, so a handler that presses another pointer
// leaves held references valid.
std::map<int, PointerState>& Pointers() {
  static std::map<int, PointerState> pointers;
  return pointers;
}
}  // namespace

// ---------------------------------------------------------------- rect transform

Rect RectTransform::ScreenRect() const {
  Rect parent;
  if (RectTransform* p = ParentRect(transform()))
    parent = p->ScreenRect();
  else
    parent = {{0.0f, 0.0f}, glm::vec2(Camera::ScreenSize())};
  // With a parent of 800 by 600 at (0, 0), anchors 0 to 1, sizeDelta (-20, -20), a centred pivot
  // and no offset, the span is 800 by 600, the size 780 by 580, the pivot lands at (400, 300) and
  // min is (10, 10).
  const glm::vec2 anchorMinPos = parent.min + anchorMin * parent.size;
  const glm::vec2 anchorSpan = (anchorMax - anchorMin) * parent.size;
  const glm::vec2 size = anchorSpan + sizeDelta;
  const glm::vec2 pivotPos = anchorMinPos + anchorSpan * pivot + anchoredPosition;
  return {pivotPos - size * pivot, size};
}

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

// ---------------------------------------------------------------- raycasts and pointers

void GraphicRaycaster::Raycast(glm::vec2 screen, std::vector<GameObject*>& hits) const {
  std::vector<GameObject*> drawOrder;
  Collect(*gameObject(), screen, drawOrder);
  // Reversed so the topmost object comes first, as RaycastAll takes the front.
  hits.insert(hits.end(), drawOrder.rbegin(), drawOrder.rend());
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Base<Behaviour>();
}

GameObject* EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<GraphicRaycaster*> raycasters = FindObjectsOfType<GraphicRaycaster>();
  // A raycaster without a Canvas counts as order 0; ties keep the order they were found in.
  std::stable_sort(raycasters.begin(), raycasters.end(), [](GraphicRaycaster* a, GraphicRaycaster* b) {
    auto* ca = a->GetComponent<Canvas>();
    auto* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) > (cb ? cb->sortingOrder : 0);
  });
  for (GraphicRaycaster* r : raycasters) {
    if (!r->enabled()) continue;
    std::vector<GameObject*> hits;
    r->Raycast(screen, hits);
    if (!hits.empty()) return hits.front();
  }
  return nullptr;
}

void EventSystem::PointerDown(glm::vec2 screen, int pointerId) {
  PointerState& state = Pointers()[pointerId];
  state.data = PointerEventData{};
  state.data.pointerId = pointerId;
  state.data.position = screen;
  state.data.pressPosition = screen;
  GameObject* hit = RaycastAll(screen);
  // The press goes to the nearest down handler; failing that, a click handler's object is only
  // recorded, for the release. pointerPress is set before the callback so the handler can read it.
  if (auto* down = FindHandler<IPointerDownHandler>(hit)) {
    state.data.pointerPress = OwnerOf(down);
    down->OnPointerDown(state.data);
  } else if (auto* click = FindHandler<IPointerClickHandler>(hit)) {
    state.data.pointerPress = OwnerOf(click);
  }
  auto* drag = FindHandler<IDragHandler>(hit);
  state.dragTarget = drag ? OwnerOf(drag) : nullptr;
}

void EventSystem::PointerMove(glm::vec2 screen, int pointerId) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  PointerState& state = it->second;
  // Must precede the position update: a move from (10, 10) to (15, 12) gives (5, 2).
  state.data.delta = screen - state.data.position;
  state.data.position = screen;
  if (auto* drag = FindHandler<IDragHandler>(state.dragTarget.Get())) drag->OnDrag(state.data);
}

void EventSystem::PointerUp(glm::vec2 screen, int pointerId) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  // Copied and erased before the callbacks, so a handler may call Reset or start a new press with
  // this id.
  PointerState state = it->second;
  Pointers().erase(it);
  state.data.delta = screen - state.data.position;
  state.data.position = screen;
  GameObject* pressed = state.data.pointerPress.Get();
  if (auto* up = FindHandler<IPointerUpHandler>(pressed)) up->OnPointerUp(state.data);
  // A click needs the release over the object that took the press.
  GameObject* hit = RaycastAll(screen);
  // The hit may be a child graphic, such as a label in a button, so ancestry is tested.
  if (pressed && hit && hit->transform()->IsChildOf(*pressed->transform()))
    if (auto* click = FindHandler<IPointerClickHandler>(pressed)) click->OnPointerClick(state.data);
}

void EventSystem::Reset() {
  Pointers().clear();
}

// ---------------------------------------------------------------- button

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllow(*gameObject(), &CanvasGroup::interactable);
}

// The check sits here, not in OnPointerClick, so direct calls obey it too.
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

// ---------------------------------------------------------------- layout

void LayoutGroup::Rebuild() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const Rect area = own->ScreenRect();
  const glm::vec2 ownPivot = area.min + area.size * own->pivot;
  // Children are placed from the top left corner, inside the padding.
  glm::vec2 cursor(area.min.x + padding.x, area.max().y - padding.z);
  int column = 0;
  // Adding one spacing makes up for the last column having no gap after it: width 320, padding 10
  // and 10, spacing 10 and cells 50 wide give 310 / 60, so 5 columns. A narrow area still gets
  // one.
  const int columns =
      constraintCount > 0
          ? constraintCount
          : std::max(1, static_cast<int>((area.size.x - padding.x - padding.y + spacing) / (cellSize.x + spacing)));
  for (Transform* childTransform : transform()->children()) {
    GameObject* child = childTransform->gameObject();
    auto* rect = child->GetComponent<RectTransform>();
    // Skipped children take up no slot.
    if (!rect || !child->activeSelf()) continue;
    const glm::vec2 size = axis == LayoutAxis::Grid ? cellSize : rect->sizeDelta;
    if (axis == LayoutAxis::Grid) rect->sizeDelta = cellSize;
    // Anchor the child at the parent's pivot so anchoredPosition is relative to it.
    rect->anchorMin = rect->anchorMax = own->pivot;
    const glm::vec2 topLeft = cursor;
    // This is the child's pivot point. Y grows upwards, so it lies 1 - pivot.y of the height below
    // the top: cursor (10, 590), size 100 by 40 and a centred pivot give (60, 570).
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

// Setting these fields moves nothing by itself; the children shift at the next Rebuild.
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

ENGINE_REGISTER_TYPE(Engine::RectTransform, "RectTransform")
ENGINE_REGISTER_TYPE(Engine::GraphicRaycaster, "GraphicRaycaster")
ENGINE_REGISTER_TYPE(Engine::Button, "Button")
ENGINE_REGISTER_TYPE(Engine::LayoutGroup, "LayoutGroup")
