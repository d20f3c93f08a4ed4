/*
 * Registers the canvas types for reflection and answers whether the canvas groups above an object
 * let it take input.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>().Field("sortingOrder", &Canvas::sortingOrder);
}

// Walks from the object itself up to the root, and the first enabled group with the flag off
// decides. The flag is tested before ignoreParentGroups, so a group that ignores its parents can
// still refuse. With no groups at all the answer is true.
bool CanvasGroup::GroupsAllow(const GameObject& go, bool CanvasGroup::*flag) {
  for (const Transform* t = go.transform(); t; t = t->parent()) {
    if (auto* g = t->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!(g->*flag)) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Base<Behaviour>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Canvas, "Canvas")
ENGINE_REGISTER_TYPE(Engine::CanvasGroup, "CanvasGroup")
