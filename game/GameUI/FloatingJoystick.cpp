/*
 * Turns pointer events on a touch area into a deflection vector. A press places the ring and then
 * runs the same code as a drag, which computes the deflection and moves the knob; a release zeroes
 * both and hides the ring. Input from keys or a stick is kept apart in _direct, so neither source
 * overwrites the other and Direction() chooses between them at each read.
 */
#include "game/GameUI/FloatingJoystick.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace GameUI {
namespace {
// The pivot is a fraction of the rect: min (100, 50), size (200, 200) and pivot (0.5, 0.5) give
// (200, 150).
glm::vec2 PivotOnScreen(const Engine::RectTransform& rect) {
  const Engine::Rect r = rect.ScreenRect();
  return r.min + r.size * rect.pivot;
}
}  // namespace

void FloatingJoystick::Start() {
  HideBackground();
}

void FloatingJoystick::EnableInput() {
  gameObject()->SetActive(true);
  HideBackground();  // the ring waits for a touch
}

void FloatingJoystick::DisableInput() {
  // Clears the held flag too, so a touch cut off here cannot keep overriding direct input later.
  Release();
  _direct = glm::vec2(0.0f);
  gameObject()->SetActive(false);
}

void FloatingJoystick::HideBackground() {
  if (background) background->gameObject()->SetActive(false);
}

void FloatingJoystick::OnPointerDown(Engine::PointerEventData& data) {
  if (!background) return;
  // Move the ring so that its centre lies under the thumb, whatever its anchors.
  background->anchoredPosition += data.position - PivotOnScreen(*background.Get());
  background->gameObject()->SetActive(true);
  _pointerHeld = true;
  OnDrag(data);
}

void FloatingJoystick::OnDrag(Engine::PointerEventData& data) {
  if (!background) return;
  const glm::vec2 radius = background->sizeDelta * 0.5f;
  // A ring with no extent would make the division below meaningless; the last deflection stays as
  // it was.
  if (radius.x <= 0.0f || radius.y <= 0.0f) return;
  glm::vec2 input = (data.position - PivotOnScreen(*background.Get())) / radius;
  // The unused axis is dropped before the length is taken, so (1.2, 0.9) on Horizontal becomes
  // (1.2, 0) and then clamps to (1, 0).
  if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
  if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
  const float length = glm::length(input);
  // A zero length ends here even with deadZone 0, so the division below never sees it.
  if (length <= deadZone)
    input = glm::vec2(0.0f);
  else if (length > 1.0f)
    input /= length;
  _input = input;
  if (handle) handle->anchoredPosition = _input * radius * handleRange;
}

void FloatingJoystick::OnPointerUp(Engine::PointerEventData&) {
  Release();
}

void FloatingJoystick::SetDirectInput(glm::vec2 axes) {
  const float length = glm::length(axes);
  // Only the length is limited, the angle is kept: (3, 4) has length 5 and becomes (0.6, 0.8).
  _direct = length > 1.0f ? axes / length : (length <= deadZone ? glm::vec2(0.0f) : axes);
}

void FloatingJoystick::Release() {
  _pointerHeld = false;
  _input = glm::vec2(0.0f);
  if (handle) handle->anchoredPosition = glm::vec2(0.0f);
  HideBackground();
}

void FloatingJoystick::Reflect(Engine::TypeBuilder<FloatingJoystick>& t) {
  t.Base<Engine::Behaviour>()
      .Field("background", &FloatingJoystick::background)
      .Field("handle", &FloatingJoystick::handle)
      .Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("axisOptions", &FloatingJoystick::axisOptions)
      .Method("EnableInput", &FloatingJoystick::EnableInput)
      .Method("DisableInput", &FloatingJoystick::DisableInput)
      .Method("HideBackground", &FloatingJoystick::HideBackground);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::FloatingJoystick, "FloatingJoystick")
