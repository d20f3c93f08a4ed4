/*
 * Alternates between waiting for a target and walking to it. While _currentTarget is empty, Update
 * keeps one delayed search running; once the search sets a target, Update steers the agent and the
 * rotator towards it every frame. The _delay handle is what prevents a second search from starting
 * beside the first.
 */
#include "game/Gameplay/Enemies/NPC/AutoGatheringNPC.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/NPC/CloseCombatRotation.h"
#include "game/Gameplay/Movement/Rotator.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Enemies::NPC {

void AutoGatheringNPC::OnEnable() {
  // Copied on enabling only; a later change of the value reaches the agent at the next enable.
  if (navMeshAgent) navMeshAgent->stoppingDistance = stoppingDistance.Value();
}

void AutoGatheringNPC::OnDisable() {
  if (_delay) StopCoroutine(_delay);
  // A handle left set would make Update believe a search is still pending and never start another.
  _delay = {};
}

void AutoGatheringNPC::Update() {
  // Nothing here clears _currentTarget, so a new search begins only when the reference itself
  // tests as empty.
  if (_currentTarget)
    MoveToTarget();
  else if (!_delay)
    _delay = StartCoroutine(FindClosestTargetAfterDelay());
}

Engine::Routine AutoGatheringNPC::FindClosestTargetAfterDelay() {
  co_await Engine::WaitForSeconds(npcGatheringDelay.Value());
  // Released before the search, so if no target comes out of it the next Update can start another
  // wait. While the list stays empty, OnAllResourcesGathered is therefore raised again after each
  // wait.
  _delay = {};
  if (levelResourceSourcesRemaining && levelResourceSourcesRemaining->Count() > 0)
    _currentTarget =
        Searching::MyPhysics::FindClosestTargetFromList(transform()->position(), *levelResourceSourcesRemaining);
  else
    OnAllResourcesGathered.Invoke();
}

void AutoGatheringNPC::MoveToTarget() {
  const glm::vec3 target = _currentTarget->position();
  // Only an active agent gets a destination, but the turning below does not depend on it.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->isActiveAndEnabled())
    agent->SetDestination(target);
  if (rotator) rotator->Rotate(transform(), FlatDirection(transform()->position(), target));
}

void AutoGatheringNPC::Reflect(Engine::TypeBuilder<AutoGatheringNPC>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelResourceSourcesRemaining", &AutoGatheringNPC::levelResourceSourcesRemaining)
      .Field("npcGatheringDelay", &AutoGatheringNPC::npcGatheringDelay)
      .Field("navMeshAgent", &AutoGatheringNPC::navMeshAgent)
      .Field("rotator", &AutoGatheringNPC::rotator)
      .Field("stoppingDistance", &AutoGatheringNPC::stoppingDistance);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::AutoGatheringNPC, "AutoGatheringNPC")
