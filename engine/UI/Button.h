#pragma once
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Event.h"
#include "engine/UI/EventSystem.h"

namespace Engine {

// A clickable control: `onClick` is designer-wired, `clicked` for code.
class Button final : public Behaviour, public IPointerClickHandler {
public:
  bool interactable = true;
  CallbackList onClick;
  Event<> clicked;

  // Interactable here and in every canvas group above.
  [[nodiscard]] bool IsInteractable() const;
  // What a click does; ignored when not interactable or not active.
  void Press();
  void OnPointerClick(PointerEventData& data) override;

  static void Reflect(TypeBuilder<Button>& t);
};

#define LAYOUT_AXIS_MEMBERS(MEMBER) \
  MEMBER(Horizontal)                \
  MEMBER(Vertical)                  \
  MEMBER(Grid)
enum class LayoutAxis { LAYOUT_AXIS_MEMBERS(ENGINE_ENUM_MEMBER) };

// Lays its active children out in a row, a column or a grid from the top left, every frame.
class LayoutGroup final : public Behaviour {
public:
  LayoutAxis axis = LayoutAxis::Horizontal;
  float spacing = 0.0f;
  glm::vec4 padding{0.0f};             // left, right, top, bottom
  glm::vec2 cellSize{100.0f, 100.0f};  // grid only
  int constraintCount = 0;             // grid columns (0: as many as fit)

  void Rebuild();
  static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
  void LateUpdate() override { Rebuild(); }
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::LayoutAxis, LAYOUT_AXIS_MEMBERS)
#undef LAYOUT_AXIS_MEMBERS
