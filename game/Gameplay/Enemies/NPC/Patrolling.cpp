/*
 * Sends an agent from waypoint to waypoint in a circle. OnEnable and each arrival seen by
 * LateUpdate go through GoToWaypoints, which starts a single coroutine that brakes, waits for a
 * random time and then sets the next destination. The _pause handle ties these together: while it
 * is held, no further step is taken. SetWaypoints supplies the list and switches the component on.
 */
#include "game/Gameplay/Enemies/NPC/Patrolling.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/AI/NavMeshUtils.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"

namespace Gameplay::Enemies::NPC {

void Patrolling::SetWaypoints(std::vector<AI::Waypoint*> newWaypoints) {
  waypoints.assign(newWaypoints.begin(), newWaypoints.end());
  SetWaypointLinks();
  if (WaypointsExist(waypoints)) SetEnabled(true);
}

void Patrolling::SetWaypointLinks() {
  // Each waypoint learns which creature it belongs to; empty entries in the list are skipped.
  for (auto& waypoint : waypoints)
    if (waypoint) waypoint->linkedAgent = gameObject();
}

bool Patrolling::WaypointsExist(const std::vector<Engine::Ref<AI::Waypoint>>& list) {
  return !list.empty();
}

void Patrolling::Start() {
  if (navMeshAgent) _usualStoppingDistance = navMeshAgent->stoppingDistance;
}

void Patrolling::OnEnable() {
  if (WaypointsExist(waypoints)) {
    // _nextWaypoint is not advanced here, so the walk begins at waypoint 0, and after being
    // switched off it resumes with the one it was heading for.
    GoToWaypoints();
    return;
  }
  Engine::Log::Warning("Patrolling on '" + gameObject()->name() + "' has no waypoints; it stays where it is");
  SetEnabled(false);
}

void Patrolling::OnDisable() {
  if (navMeshAgent && navMeshAgent->hasPath()) navMeshAgent->ResetPath();
  // A handle left over from before would make GoToWaypoints refuse to start when the component is
  // enabled again.
  _pause = {};
}

void Patrolling::LateUpdate() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || !agent->isActiveAndEnabled()) return;
  if (!WaypointsExist(waypoints)) {
    agent->stoppingDistance = _usualStoppingDistance;
    return;
  }
  // One step on per arrival: while the pause at a waypoint runs the creature stays at its
  // destination, and advancing every one of those frames would pick the next waypoint by the
  // length of the pause instead of walking the loop in order.
  if (!_pause && glm::distance(agent->destination(), transform()->position()) < agent->stoppingDistance) {
    // Wraps at the end of the list: with 3 waypoints the index runs 0, 1, 2, 0. The list cannot be
    // empty here, since that case returned above.
    _nextWaypoint = (_nextWaypoint + 1) % static_cast<int>(waypoints.size());
    GoToWaypoints();
  }
}

void Patrolling::GoToWaypoints() {
  if (!_pause) _pause = StartCoroutine(BreakInStrollingThenGoToWaypoint());
}

Engine::Routine Patrolling::BreakInStrollingThenGoToWaypoint() {
  // Only a creature still in motion is slowed down first; one that stands goes straight to the
  // wait.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && glm::length(agent->velocity()) > 0.0f)
    co_await AI::NavMeshUtils::SlowStopAndResetPath(*agent);
  co_await Engine::WaitForSeconds(
      Engine::Random::Global().Range(minChillDurationOnWaypoint.Value(), maxChillDurationOnWaypoint.Value()));
  // Fetched again, because the agent may have been destroyed or disabled during the waits.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->isActiveAndEnabled()) {
    agent->SetIsStopped(false);
    GoToWaypoint();
    // Freed only after GoToWaypoint has run: freed before the wait, LateUpdate would find the
    // creature still at its old destination and skip a waypoint.
    _pause = {};
  }
}

void Patrolling::GoToWaypoint() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  // The component may have been switched off during the pause, and then no new destination may be
  // set.
  if (!enabled() || !agent || waypoints.empty() || !AI::NavMeshUtils::OnMeshOrReport(*agent, _offMeshReported)) return;
  // The index is wrapped once more because SetWaypoints can install a shorter list without
  // resetting it: index 4 with 3 waypoints picks number 1.
  AI::Waypoint* waypoint = waypoints[static_cast<std::size_t>(_nextWaypoint) % waypoints.size()].Get();
  if (!waypoint) return;
  agent->speed = strollingSpeed.Value();
  agent->SetDestination(waypoint->transform()->position());
}

void Patrolling::Reflect(Engine::TypeBuilder<Patrolling>& t) {
  t.Base<Engine::Behaviour>()
      .Field("waypoints", &Patrolling::waypoints)
      .Field("numberOfWaypoints", &Patrolling::numberOfWaypoints)
      .Field("minChillDurationOnWaypoint", &Patrolling::minChillDurationOnWaypoint)
      .Field("maxChillDurationOnWaypoint", &Patrolling::maxChillDurationOnWaypoint)
      .Field("navMeshAgent", &Patrolling::navMeshAgent)
      .Field("strollingSpeed", &Patrolling::strollingSpeed);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::Patrolling, "Patrolling")
