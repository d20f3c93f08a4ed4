#pragma once
// The ring gate of the T-Rex island: it rises open and sinks shut (world heights in metres), and
// the player crossing its trigger inside the ring shuts it behind them.
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Levels {

class GateClose final : public Engine::Behaviour {
public:
  static constexpr float GateOpenedY = 0.83f;
  static constexpr float GateClosedY = -2.16f;

  Engine::Ref<Engine::GameObject> gate;
  float gateOpenCloseDuration = 1.0f;  // seconds
  Engine::Ref<Engine::Collider> gateCloseTrigger;

  void OpenTheGate();
  void CloseTheGate();
  void EnableGateCloseTrigger();
  void DisableGateCloseTrigger();

  static void Reflect(Engine::TypeBuilder<GateClose>& t);

protected:
  void OnTriggerEnter(Engine::Collider& other) override;

private:
  void MoveGateTo(float height, float seconds);
};

}  // namespace Gameplay::Levels
