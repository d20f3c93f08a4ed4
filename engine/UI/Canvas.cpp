#include "engine/UI/Canvas.h"

#include "engine/Reflection/Reflection.h"

namespace Engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>().Field("sortingOrder", &Canvas::sortingOrder);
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
