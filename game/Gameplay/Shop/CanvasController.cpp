/*
 * Ties a canvas to this component's enabled state and raises OnShow or OnHide just before the
 * canvas is switched. Enable and Disable go through the component and so reach the events, whereas
 * EnableCanvas and DisableCanvas touch the canvas alone.
 */
#include "game/Gameplay/Shop/CanvasController.h"

#include "engine/Reflection/Reflection.h"
#include "engine/UI/Canvas.h"

namespace Gameplay::Shop {

void CanvasController::Start() {
  SetEnabled(false);
  DisableCanvas();
}

void CanvasController::OnEnable() {
  // Before it starts the switch is not yet in use: Start turns it off.
  if (!HasStarted() || !_relevant) return;
  OnShow.Invoke();
  EnableCanvas();
}

// Relevance is not tested here, so a counter with nothing relevant to show still raises OnHide.
// Listeners must accept an OnHide that had no OnShow before it.
void CanvasController::OnDisable() {
  OnHide.Invoke();
  DisableCanvas();
}

void CanvasController::Enable() {
  if (!enabled()) SetEnabled(true);
}

void CanvasController::Disable() {
  if (enabled()) SetEnabled(false);
}

void CanvasController::EnableCanvas() {
  if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(true);
}

void CanvasController::DisableCanvas() {
  if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(false);
}

bool CanvasController::IsCanvasShown() const {
  const Engine::Canvas* shown = canvas.Get();
  // A missing canvas, or one that is enabled on an inactive object, counts as not shown.
  return shown && shown->isActiveAndEnabled();
}

void CanvasController::Reflect(Engine::TypeBuilder<CanvasController>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvas", &CanvasController::canvas)
      .Method("Enable", &CanvasController::Enable)
      .Method("Disable", &CanvasController::Disable)
      .Method("EnableCanvas", &CanvasController::EnableCanvas)
      .Method("DisableCanvas", &CanvasController::DisableCanvas);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::CanvasController, "CanvasController")
