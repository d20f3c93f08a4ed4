#pragma once
// Images, labels and sliders of the UI data model.
#include <string>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Event.h"

namespace Engine {

#define IMAGE_TYPE_MEMBERS(MEMBER) \
  MEMBER(Simple)                   \
  MEMBER(Sliced)                   \
  MEMBER(Tiled)                    \
  MEMBER(Filled)
enum class ImageType { IMAGE_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

class Image final : public Behaviour {
public:
  glm::vec4 color{1.0f};
  std::string sprite;  // sprite name, drawn by the client
  ImageType type = ImageType::Simple;
  float fillAmount = 1.0f;  // 0..1, for filled images
  bool preserveAspect = false;
  bool raycastTarget = true;
  void SetFillAmount(float value);
  static void Reflect(TypeBuilder<Image>& t);
};

class Text final : public Behaviour {
public:
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 14.0f;
  bool raycastTarget = false;
  void SetText(std::string value) { text = std::move(value); }
  static void Reflect(TypeBuilder<Text>& t);
};

class Slider final : public Behaviour {
public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;

  [[nodiscard]] float value() const noexcept { return _value; }
  // Clamped to [minValue, maxValue]; raises onValueChanged when the value changes.
  void SetValue(float v);
  [[nodiscard]] float normalizedValue() const noexcept;

  Event<float> onValueChanged;
  static void Reflect(TypeBuilder<Slider>& t);

private:
  float _value = 0.0f;
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::ImageType, IMAGE_TYPE_MEMBERS)
#undef IMAGE_TYPE_MEMBERS
