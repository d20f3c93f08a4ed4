#pragma once
// The older patrol, paired with Hunting: walks a loop of waypoint objects with a random pause at
// each, and leaves the agent to the hunt while it holds a target.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::AI {

class Hunting;

class Strolling final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::GameObject>> waypoints;
  Common::DataStructures::NumberVariables::FloatReference waypointRadius;
  Common::DataStructures::NumberVariables::FloatReference minChillDurationOnWaypoint;
  Common::DataStructures::NumberVariables::FloatReference maxChillDurationOnWaypoint;
  Common::DataStructures::NumberVariables::FloatReference strollingSpeed;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Engine::Ref<Hunting> hunting;

  void SetWaypoints(std::vector<Engine::GameObject*> newWaypoints);
  [[nodiscard]] int NextWaypoint() const noexcept { return _nextWaypoint; }

  static void Reflect(Engine::TypeBuilder<Strolling>& t);

protected:
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

private:
  [[nodiscard]] bool Hunts() const;
  void GoToWaypoints();
  void GoToWaypoint();
  [[nodiscard]] Engine::Routine BreakInStrollingThenGoToWaypoint();

  int _nextWaypoint = 0;
  float _usualStoppingDistance = 0.0f;
  Engine::RoutineHandle _pause;
};

}  // namespace Gameplay::Enemies::AI
