#pragma once
// Applies a configured speed and stopping distance to an agent when enabled (and on designer events).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Engine {
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies {

class NavMeshAgentHelper final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::NavMeshAgent> agent;
  Common::DataStructures::NumberVariables::NumericReference moveSpeed;
  Common::DataStructures::NumberVariables::NumericReference stoppingDistance;

  void ResetParams();
  void SetMoveSpeed(float value);
  void SetStoppingDistance(float value);

  static void Reflect(Engine::TypeBuilder<NavMeshAgentHelper>& t);

protected:
  void OnEnable() override { ResetParams(); }
};

}  // namespace Gameplay::Enemies
