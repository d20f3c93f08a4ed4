#pragma once
// One stage marker of an upgrade panel: off until SetOn(), which shows the on window, pops its
// scale (1.3 in 0.3 s, back to 1 in 0.1 s, both linear) and then hides the off window and runs
// the one-shot OnAnimated callbacks, once.
#include <functional>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class StageOnOffPanelUI final : public Engine::Behaviour {
public:
  static constexpr float PopScale = 1.3f;
  static constexpr float PopUpSeconds = 0.3f;
  static constexpr float PopDownSeconds = 0.1f;

  Engine::Ref<Engine::GameObject> offWindow;
  Engine::Ref<Engine::GameObject> onWindow;
  bool isOn = false;
  // Run once when the next SetOn animation ends, then cleared.
  std::vector<std::function<void()>> OnAnimated;

  void SetOn();

  static void Reflect(Engine::TypeBuilder<StageOnOffPanelUI>& t);
};

}  // namespace Gameplay::Shop
