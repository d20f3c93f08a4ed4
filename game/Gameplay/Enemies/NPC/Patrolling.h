#pragma once
// Walks a loop of waypoints with a random pause at each. Switched on and off by the patrol states;
// with no waypoints it switches itself off and the creature stands where it is.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Enemies::AI {
class Waypoint;
}

namespace Gameplay::Enemies::NPC {

class Patrolling final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<AI::Waypoint>> waypoints;
  int numberOfWaypoints = 3;  // how many the factory makes for it on generated levels
  Common::DataStructures::NumberVariables::FloatReference minChillDurationOnWaypoint;
  Common::DataStructures::NumberVariables::FloatReference maxChillDurationOnWaypoint;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Common::DataStructures::NumberVariables::FloatReference strollingSpeed;

  void SetWaypoints(std::vector<AI::Waypoint*> newWaypoints);
  void SetWaypointLinks();
  [[nodiscard]] static bool WaypointsExist(const std::vector<Engine::Ref<AI::Waypoint>>& list);
  [[nodiscard]] int NextWaypoint() const noexcept { return _nextWaypoint; }
  [[nodiscard]] bool Pausing() const noexcept { return static_cast<bool>(_pause); }

  static void Reflect(Engine::TypeBuilder<Patrolling>& t);

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  void GoToWaypoints();
  void GoToWaypoint();
  [[nodiscard]] Engine::Routine BreakInStrollingThenGoToWaypoint();

  int _nextWaypoint = 0;
  float _usualStoppingDistance = 0.0f;
  Engine::RoutineHandle _pause;
  bool _offMeshReported = false;
};

}  // namespace Gameplay::Enemies::NPC
