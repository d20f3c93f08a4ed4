#pragma once
// The stand-in for a counter whose trade comes later (the market, the obelisk, the farms): while
// a player stands within `radius` its label (a screen canvas) says what is coming, and the message
// is logged once per visit, so a headless run shows it too. Like the building door zone, it asks
// the physics for the players around at each step, so a visitor leaving in any way hides it.
#include <array>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Layers.h"

namespace Engine {
class Collider;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class ComingSoon final : public Engine::Behaviour {
public:
  std::string message;  // e.g. "Market trading is coming soon"
  float radius = 2.0f;  // metres around this object
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> playerLayer;
  Engine::Ref<Engine::GameObject> label;
  Engine::Ref<Engine::Text> text;  // shows `message`

  [[nodiscard]] bool Shown() const;

  static void Reflect(Engine::TypeBuilder<ComingSoon>& t);

protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

private:
  void Show(bool shown);

  std::array<Engine::Collider*, 1> _around{};
};

}  // namespace Gameplay::Building
