/*
 * Walks a creature round a loop of waypoints, pausing at each. LateUpdate notices an arrival,
 * advances the index and calls GoToWaypoints, which starts a coroutine that brakes, waits a random
 * time and then sends the agent on through GoToWaypoint. The _pause handle marks that coroutine as
 * running and prevents a second one. While Hunting has a target, no new pause starts and no
 * arrival is counted.
 */
#include "game/Gameplay/Enemies/AI/Strolling.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/AI/Hunting.h"
#include "game/Gameplay/Enemies/AI/NavMeshUtils.h"

namespace Gameplay::Enemies::AI {

void Strolling::SetWaypoints(std::vector<Engine::GameObject*> newWaypoints) {
  waypoints.assign(newWaypoints.begin(), newWaypoints.end());
  // OnEnable switches the behaviour off when the list is empty, so enabling it here is what sets a
  // late-filled patrol going.
  if (!waypoints.empty()) SetEnabled(true);
}

bool Strolling::Hunts() const {
  return hunting && hunting->IsHunting();
}

void Strolling::Start() {
  // Kept so that LateUpdate can give it back to the agent after GoToWaypoint has set the distance
  // to zero.
  if (navMeshAgent) _usualStoppingDistance = navMeshAgent->stoppingDistance;
}

void Strolling::OnEnable() {
  if (waypoints.empty())
    SetEnabled(false);
  else
    GoToWaypoints();
}

void Strolling::LateUpdate() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || !agent->isActiveAndEnabled()) return;
  if (Hunts() || waypoints.empty()) {
    // The hunt gets the agent's usual stopping distance; with the patrol's zero it would try to
    // run right onto its target.
    agent->stoppingDistance = _usualStoppingDistance;
    return;
  }
  // One step on per arrival, as the patrol does.
  if (!_pause && glm::distance(agent->destination(), transform()->position()) < waypointRadius.Value()) {
    // Wraps at the end of the loop: with three waypoints the index goes 0, 1, 2, 0. Without the
    // _pause test above, a creature resting near its old destination could advance it every frame.
    _nextWaypoint = (_nextWaypoint + 1) % static_cast<int>(waypoints.size());
    GoToWaypoints();
  }
}

void Strolling::GoToWaypoints() {
  if (Hunts() || waypoints.empty() || _pause || !gameObject()->activeInHierarchy()) return;
  _pause = StartCoroutine(BreakInStrollingThenGoToWaypoint());
}

Engine::Routine Strolling::BreakInStrollingThenGoToWaypoint() {
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) co_await NavMeshUtils::SlowStopAndResetPath(*agent);
  co_await Engine::WaitForSeconds(
      Engine::Random::Global().Range(minChillDurationOnWaypoint.Value(), maxChillDurationOnWaypoint.Value()));
  // The braking routine left the agent marked stopped, so this must come before the new
  // destination can move it. The reference is fetched again because the agent may have gone during
  // the waits.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(false);
  GoToWaypoint();
  _pause = {};
}

void Strolling::GoToWaypoint() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || !agent->isOnNavMesh() || waypoints.empty()) return;
  // The second modulo matters after SetWaypoints, which keeps the index: 4 with a new list of
  // three gives waypoint 1.
  Engine::GameObject* waypoint = waypoints[static_cast<std::size_t>(_nextWaypoint) % waypoints.size()].Get();
  if (!waypoint) return;
  agent->SetDestination(waypoint->transform()->position());
  agent->speed = strollingSpeed.Value();
  // Zero lets the agent walk right up to the waypoint, so its stopping distance cannot hold it
  // outside waypointRadius.
  agent->stoppingDistance = 0.0f;
}

void Strolling::Reflect(Engine::TypeBuilder<Strolling>& t) {
  t.Base<Engine::Behaviour>()
      .Field("waypoints", &Strolling::waypoints)
      .Field("waypointRadius", &Strolling::waypointRadius)
      .Field("minChillDurationOnWaypoint", &Strolling::minChillDurationOnWaypoint)
      .Field("maxChillDurationOnWaypoint", &Strolling::maxChillDurationOnWaypoint)
      .Field("strollingSpeed", &Strolling::strollingSpeed)
      .Field("navMeshAgent", &Strolling::navMeshAgent)
      .Field("hunting", &Strolling::hunting);
}

}  // namespace Gameplay::Enemies::AI

ENGINE_REGISTER_TYPE(Gameplay::Enemies::AI::Strolling, "Strolling")
