/*
 * Registers the component with reflection and exposes Enable and Disable by name, so that events
 * wired in content can call them.
 */
#include "game/Gameplay/Vision/AVisualToAnimation.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Vision {

void AVisualToAnimation::Reflect(Engine::TypeBuilder<AVisualToAnimation>& t) {
  t.Base<Engine::Behaviour>()
      .Method("Enable", &AVisualToAnimation::Enable)
      .Method("Disable", &AVisualToAnimation::Disable);
}

}  // namespace Gameplay::Vision

ENGINE_REGISTER_TYPE(Gameplay::Vision::AVisualToAnimation, "AVisualToAnimation")
