#pragma once
// The game's button: it keeps its own interactable state (shown by its sprite), raises OnClick for
// a click while interactable and answers a click while not with the error shake and the failure
// haptic. Clicks come from the event system like any pointer click.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/EventSystem.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameUI {

class MyButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
  Engine::Event<> OnClick;
  Engine::Event<> OnBecomeInteractable;
  Engine::Event<> OnBecomeNonInteractable;
  // A click while not interactable (after the error shake has started).
  Engine::Event<> OnRefusedClick;

  Engine::Ref<Engine::Image> image;
  std::string usualSprite, inactiveSprite;
  Common::DataStructures::NumberVariables::FloatReference animationDuration;
  Engine::Ref<Engine::Image> buttonBackgroundImage;
  glm::vec4 errorColor{1.0f, 0.35f, 0.35f, 1.0f};

  // The error shake's offsets from the button's position.
  static const glm::vec3 AnimationPath[4];

  void SetInteractable(bool isInteractable);
  [[nodiscard]] bool IsInteractable() const noexcept { return _interactable; }
  // What a person's click does.
  void Click();
  void OnPointerClick(Engine::PointerEventData& data) override;

  void StartErrorShake();
  // Ends a running shake where it ends (the button back in its place), then starts again.
  void RestartErrorShake();
  void StopErrorShake();
  [[nodiscard]] bool IsShaking() const { return _errorShakeTween.IsActive(); }

  static void Reflect(Engine::TypeBuilder<MyButton>& t);

protected:
  void Start() override;
  void OnDestroy() override { StopErrorShake(); }

private:
  bool _interactable = false;
  bool _isSet = false;
  Engine::Tween _errorShakeTween;
};

}  // namespace GameUI
