/*
 * Chases the nearest living player with a navigation agent. Each physics step FixedUpdate picks
 * the target from scratch and, if there is one, FollowTarget turns the creature and sends the
 * agent after it. _currentTarget is the shared state: IsHunting reports it, and Strolling reads
 * that to keep its patrol out of the way. A step without a target gives the agent no new orders.
 */
#include "game/Gameplay/Enemies/AI/Hunting.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/AI/NavMeshUtils.h"
#include "game/Gameplay/Enemies/NPC/CloseCombatRotation.h"
#include "game/Gameplay/Movement/Rotator.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Enemies::AI {

Engine::Transform* Hunting::Origin() const {
  // Distances are measured from the creature itself when no separate vision origin is set.
  return visionOrigin ? visionOrigin.Get() : transform();
}

void Hunting::FixedUpdate() {
  _currentTarget = playersAlive ? Searching::MyPhysics::FindClosestTargetInRadius(Origin()->position(),
                                                                                  huntingRadius.Value(), *playersAlive)
                                : nullptr;
  if (_currentTarget) FollowTarget();
}

void Hunting::FollowTarget() {
  const glm::vec3 target = _currentTarget->position();
  if (glm::distance(target, Origin()->position()) >
      huntingRadius.Value() + attentionRadiusIncreaseWhenSeeingPray.Value()) {
    StopFollowing();
    return;
  }
  // Turning does not depend on the agent, so the creature still faces its target while the agent
  // is missing or disabled.
  if (rotator) rotator->Rotate(transform(), NPC::FlatDirection(Origin()->position(), target));
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->isActiveAndEnabled()) {
    // Speed and destination are written every step, since the target moves and Strolling sets its
    // own walking speed on an agent it shares.
    agent->speed = runningSpeed.Value();
    agent->SetDestination(target);
  }
}

void Hunting::StopFollowing() {
  _currentTarget = nullptr;
  SlowStop();
}

void Hunting::SlowStop() {
  // The braking routine runs on this behaviour, so it is started only while the object is active.
  // It leaves the agent marked stopped; Strolling lifts that mark before its next walk.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && gameObject()->activeInHierarchy())
    StartCoroutine(NavMeshUtils::SlowStopAndResetPath(*agent));
}

void Hunting::OnDisable() {
  // The path is cleared at once here, without the braking wait that SlowStop goes through.
  if (navMeshAgent && navMeshAgent->hasPath()) navMeshAgent->ResetPath();
}

void Hunting::Reflect(Engine::TypeBuilder<Hunting>& t) {
  t.Base<Engine::Behaviour>()
      .Field("playersAlive", &Hunting::playersAlive)
      .Field("huntingRadius", &Hunting::huntingRadius)
      .Field("attentionRadiusIncreaseWhenSeeingPray", &Hunting::attentionRadiusIncreaseWhenSeeingPray)
      .Field("visionOrigin", &Hunting::visionOrigin)
      .Field("navMeshAgent", &Hunting::navMeshAgent)
      .Field("runningSpeed", &Hunting::runningSpeed)
      .Field("rotator", &Hunting::rotator);
}

}  // namespace Gameplay::Enemies::AI

ENGINE_REGISTER_TYPE(Gameplay::Enemies::AI::Hunting, "Hunting")
