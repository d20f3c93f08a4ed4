/*
 * Steers a navigation agent after a target frame by frame. Follow sets the target and switches the
 * component on, Update renews the destination while the target is too far away and drops the path
 * once it is near, and StopFollow undoes it all.
 */
#include "game/Gameplay/Enemies/NPC/NavMeshFollow.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::NPC {

bool NavMeshFollow::PlayerNotReached(const Engine::Transform& target) const {
  const Engine::Transform* origin = searchOrigin ? searchOrigin.Get() : transform();
  // A distance equal to minDistance counts as reached: with 2, the creature stops at 2.0 and goes
  // on at 2.1.
  return glm::distance(target.position(), origin->position()) > minDistance.Value();
}

void NavMeshFollow::Update() {
  Engine::Transform* target = _followTarget.Get();
  if (!target || !PlayerNotReached(*target)) {
    ClearPath();
    return;
  }
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->isActiveAndEnabled()) {
    // Renewed every frame because the target moves; the speed is rewritten too, so a value set
    // elsewhere lasts only until the next Update.
    agent->SetDestination(target->position());
    agent->speed = followSpeed.Value();
  }
}

void NavMeshFollow::Follow(Engine::Transform* target) {
  SetEnabled(true);
  _followTarget = target;
}

void NavMeshFollow::StopFollow() {
  SetEnabled(false);
  _followTarget = nullptr;
  // Update no longer runs once the component is off, so the path has to be dropped here or the
  // agent would walk on to its last destination.
  ClearPath();
}

void NavMeshFollow::ClearPath() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (agent && agent->isOnNavMesh() && agent->hasPath()) agent->ResetPath();
}

void NavMeshFollow::Reflect(Engine::TypeBuilder<NavMeshFollow>& t) {
  t.Base<Engine::Behaviour>()
      .Field("navMeshAgent", &NavMeshFollow::navMeshAgent)
      .Field("searchOrigin", &NavMeshFollow::searchOrigin)
      .Field("followSpeed", &NavMeshFollow::followSpeed)
      .Field("minDistance", &NavMeshFollow::minDistance);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NavMeshFollow, "NavMeshFollow")
