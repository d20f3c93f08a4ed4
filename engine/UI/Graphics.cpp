/*
 * Holds the value rules of images and sliders and registers the graphic types for reflection.
 */
#include "engine/UI/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Reflection.h"

namespace Engine {

void Image::SetFillAmount(float value) {
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Behaviour>()
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("raycastTarget", &Image::raycastTarget);
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Behaviour>()
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("raycastTarget", &Text::raycastTarget)
      .Method("SetText", &Text::SetText);
}

void Slider::SetValue(float v) {
  // std::clamp needs its lower bound first, so the limits are ordered to allow a reversed slider:
  // with minValue 10 and maxValue 0, a value of 12 becomes 10.
  float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) clamped = std::round(clamped);
  // Compared after clamping, so pushing further past a limit raises no event. The new value is
  // stored before the event, so listeners that read value() see it.
  if (clamped == _value) return;
  _value = clamped;
  onValueChanged.Invoke(_value);
}

// Works for reversed limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal
// limits return 0 to avoid dividing by zero.
float Slider::normalizedValue() const noexcept {
  if (maxValue == minValue) return 0.0f;
  return (_value - minValue) / (maxValue - minValue);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Behaviour>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("value", &Slider::_value)
      .Method("SetValue", &Slider::SetValue);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Image, "Image")
ENGINE_REGISTER_TYPE(Engine::Text, "Text")
ENGINE_REGISTER_TYPE(Engine::Slider, "Slider")
