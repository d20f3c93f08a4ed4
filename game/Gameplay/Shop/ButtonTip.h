#pragma once
// A hint under a button: its label shows the tip while the component is enabled and nothing
// while it is disabled.
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class ButtonTip final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Text> tipTextField;
  std::string buttonTip;

  static void Reflect(Engine::TypeBuilder<ButtonTip>& t);

protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace Gameplay::Shop
