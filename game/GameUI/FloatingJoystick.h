#pragma once
// The on-screen joystick that steers the player. It sits on a touch area; its ring (`background`)
// appears where the thumb goes down and hides on release, and its knob (`handle`) follows the
// thumb inside the ring. The deflection is the thumb's offset from the ring's centre over the
// ring's radius, clamped to length 1; below `deadZone` it counts as none.
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "game/Gameplay/Player/IInputService.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameUI {

#define AXIS_OPTIONS_MEMBERS(MEMBER) \
  MEMBER(Both)                       \
  MEMBER(Horizontal)                 \
  MEMBER(Vertical)
enum class AxisOptions { AXIS_OPTIONS_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace GameUI

ENGINE_ENUM_NAMES_OF(GameUI::AxisOptions, AXIS_OPTIONS_MEMBERS)
#undef AXIS_OPTIONS_MEMBERS

namespace GameUI {

class FloatingJoystick final : public Engine::Behaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IDragHandler,
                               public Engine::IPointerUpHandler,
                               public Gameplay::Player::IInputService {
public:
  Engine::Ref<Engine::RectTransform> background;  // the ring
  Engine::Ref<Engine::RectTransform> handle;      // the knob, a child of the ring
  float handleRange = 1.0f;                       // how far the knob travels, in ring radii
  float deadZone = 0.0f;                          // deflections up to this length read as zero
  AxisOptions axisOptions = AxisOptions::Both;

  [[nodiscard]] float Horizontal() const override { return Direction().x; }
  [[nodiscard]] float Vertical() const override { return Direction().y; }
  // A thumb on the ring wins; otherwise keys or a gamepad stick (SetDirectInput) when deflected.
  [[nodiscard]] glm::vec2 Direction() const noexcept {
    return _pointerHeld || _direct == glm::vec2(0.0f) ? _input : _direct;
  }
  // Keys or a gamepad stick: the deflection while no pointer holds the joystick, clamped to length 1.
  void SetDirectInput(glm::vec2 axes);
  void EnableInput() override;
  void DisableInput() override;
  // Hides the ring without touching the deflection (between levels, before the first touch).
  void HideBackground();

  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;

  static void Reflect(Engine::TypeBuilder<FloatingJoystick>& t);

protected:
  void Start() override;

private:
  void Release();

  glm::vec2 _input{0.0f};
  glm::vec2 _direct{0.0f};
  bool _pointerHeld = false;
};

}  // namespace GameUI
