/*
 * Finds the topmost UI object under a screen point and sends it press, drag, release and click
 * events. Each raycaster collects its hits in draw order and reverses them, and canvases are tried
 * from the highest sorting order down. The handler is then searched for from the hit object
 * upwards through its parents. State for each pointer id lives in a shared map from PointerDown to
 * PointerUp, so moves and releases without a press do nothing.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

bool IsRaycastTarget(const GameObject& go) {
  if (auto* image = go.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
  if (auto* text = go.GetComponent<Text>(); text && text->enabled() && text->raycastTarget) return true;
  return false;
}

// Visits a parent before its children and siblings in order, so later entries lie on top. An
// inactive object hides its whole subtree, but a miss on the parent's rectangle does not: children
// may reach outside it and are still tested.
void Collect(const GameObject& go, glm::vec2 screen, std::vector<GameObject*>& drawOrder) {
  if (!go.activeInHierarchy()) return;
  if (IsRaycastTarget(go)) {
    auto* rect = go.GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(screen) && CanvasGroup::GroupsAllow(go, &CanvasGroup::blocksRaycasts))
      drawOrder.push_back(const_cast<GameObject*>(&go));
  }
  for (Transform* child : go.transform()->children()) Collect(*child->gameObject(), screen, drawOrder);
}

// Handler interfaces are not components, so each component is cross-cast. A disabled behaviour is
// passed over and the search goes on, possibly up to a parent's handler.
template <class Handler>
Handler* FindHandler(GameObject* go) {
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
// A std::map keeps references to its entries valid when others are inserted, so PointerDown can
// hold one while a handler presses another pointer.
std::map<int, PointerState>& Pointers() {
  static std::map<int, PointerState> pointers;
  return pointers;
}

}  // namespace

void GraphicRaycaster::Raycast(glm::vec2 screen, std::vector<GameObject*>& hits) const {
  std::vector<GameObject*> drawOrder;
  Collect(*gameObject(), screen, drawOrder);
  // Appends to the caller's list without clearing it.
  hits.insert(hits.end(), drawOrder.rbegin(), drawOrder.rend());
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Base<Behaviour>();
}

GameObject* EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<GraphicRaycaster*> raycasters = FindObjectsOfType<GraphicRaycaster>();
  // The stable sort keeps canvases of equal order as they were found; a raycaster without a Canvas
  // counts as order 0.
  std::stable_sort(raycasters.begin(), raycasters.end(), [](GraphicRaycaster* a, GraphicRaycaster* b) {
    auto* ca = a->GetComponent<Canvas>();
    auto* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) > (cb ? cb->sortingOrder : 0);
  });
  for (GraphicRaycaster* r : raycasters) {
    if (!r->enabled()) continue;
    // A hidden canvas (its Canvas switched off, as the renderer skips it) takes no input either.
    if (auto* c = r->GetComponent<Canvas>(); c && !c->enabled()) continue;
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
  // The delta needs the old position, so it is taken before the position is overwritten.
  state.data.delta = screen - state.data.position;
  state.data.position = screen;
  if (auto* drag = FindHandler<IDragHandler>(state.dragTarget.Get())) drag->OnDrag(state.data);
}

void EventSystem::PointerUp(glm::vec2 screen, int pointerId) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  // The state is copied and its entry erased before any handler runs, so a handler may press the
  // same pointer again or call Reset without disturbing this release.
  PointerState state = it->second;
  Pointers().erase(it);
  state.data.delta = screen - state.data.position;
  state.data.position = screen;
  GameObject* pressed = state.data.pointerPress.Get();
  // The pressed object gets its release wherever the pointer ends up, and before the click.
  if (auto* up = FindHandler<IPointerUpHandler>(pressed)) up->OnPointerUp(state.data);
  // A click needs the release over the object that took the press.
  GameObject* hit = RaycastAll(screen);
  if (pressed && hit && hit->transform()->IsChildOf(*pressed->transform()))
    if (auto* click = FindHandler<IPointerClickHandler>(pressed)) click->OnPointerClick(state.data);
}

void EventSystem::Reset() {
  Pointers().clear();
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::GraphicRaycaster, "GraphicRaycaster")
