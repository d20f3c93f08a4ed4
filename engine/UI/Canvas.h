#pragma once
// Screen-space UI data. The desktop client draws it; headless runs and tests read it.
#include "engine/Core/Behaviour.h"

namespace Engine {

class Canvas final : public Behaviour {
public:
  int sortingOrder = 0;
  static void Reflect(TypeBuilder<Canvas>& t);
};

// Fades and gates a UI subtree: alpha multiplies its graphics, interactable and blocksRaycasts
// decide whether its controls take input.
class CanvasGroup final : public Behaviour {
public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether no enabled group between the object and its canvas turns `flag` (interactable or
  // blocksRaycasts) off.
  [[nodiscard]] static bool GroupsAllow(const GameObject& go, bool CanvasGroup::*flag);

  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace Engine
