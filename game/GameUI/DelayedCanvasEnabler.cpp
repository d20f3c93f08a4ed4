/*
 * Schedules a delayed call that enables the referenced controller, and registers the component for
 * reflection.
 */
#include "game/GameUI/DelayedCanvasEnabler.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Shop/CanvasController.h"

namespace GameUI {

void DelayedCanvasEnabler::ActivateWithDelay() {
  Invoke(
      "ActivateWithDelay",
      [this] {
        // The reference is resolved when the delay has run out, not when the call is scheduled; if
        // it gives null then, nothing happens.
        if (auto* controller = canvasEnablerDisabler.Get()) controller->Enable();
      },
      activationDelay.Value());
}

void DelayedCanvasEnabler::Reflect(Engine::TypeBuilder<DelayedCanvasEnabler>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvasEnablerDisabler", &DelayedCanvasEnabler::canvasEnablerDisabler)
      .Field("activationDelay", &DelayedCanvasEnabler::activationDelay)
      .Method("ActivateWithDelay", &DelayedCanvasEnabler::ActivateWithDelay);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::DelayedCanvasEnabler, "DelayedCanvasEnabler")
