#pragma once
// Opens a window some seconds after it is asked to (the level-clear window after the win).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Shop {
class CanvasController;
}

namespace GameUI {

class DelayedCanvasEnabler final : public Engine::Behaviour {
public:
  Engine::Ref<Gameplay::Shop::CanvasController> canvasEnablerDisabler;
  Common::DataStructures::NumberVariables::FloatReference activationDelay;  // seconds

  // After `activationDelay` seconds the window's controller is enabled.
  void ActivateWithDelay();

  static void Reflect(Engine::TypeBuilder<DelayedCanvasEnabler>& t);
};

}  // namespace GameUI
