#pragma once
// The calm idle shake of a shop button that can be pressed: it runs while the counter's canvas is
// shown and the button is interactable, and stops (rotation back to rest) otherwise.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace GameUI {
class MyButton;
}

namespace Gameplay::Shop {

class CanvasController;

class ButtonShakeAnimation final : public Engine::Behaviour {
public:
  Engine::Ref<CanvasController> canvasEnablerDisabler;
  Engine::Ref<CanvasController> shopUI;  // the shake runs only while this switch is on
  Engine::Ref<Engine::GameObject> objectToAnimate;
  Engine::Ref<GameUI::MyButton> buttonScript;
  Common::DataStructures::NumberVariables::FloatReference animationDuration, animationForce, animationElasticity;
  Common::DataStructures::NumberVariables::IntReference animationVibrato;
  float animationStartDelay = 0.5f;

  void TryRestartShake();
  void StartShake();
  void StopShake();
  [[nodiscard]] bool IsShaking() const { return _tween.IsActive(); }

  static void Reflect(Engine::TypeBuilder<ButtonShakeAnimation>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Tween _tween;
  Engine::Subscription _interactable, _nonInteractable, _shown, _hidden;
};

}  // namespace Gameplay::Shop
