/*
 * Searches for the closest listed player on a repeating timer and drives the follow and rotation
 * components from the result. Noticing a player cancels any pending end of aggro; losing it starts
 * a countdown, during which the following goes on. When the countdown runs out, following stops
 * and OnAggroEnd is raised.
 */
#include "game/Gameplay/Enemies/NPC/Aggro.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/NPC/CloseCombatRotation.h"
#include "game/Gameplay/Enemies/NPC/NavMeshFollow.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Enemies::NPC {

namespace {
constexpr const char* kSearch = "AggroTheNearestPlayer";
}

Engine::Transform* Aggro::Origin() const {
  return searchOrigin ? searchOrigin.Get() : transform();
}

void Aggro::OnEnable() {
  InvokeRepeating(
      kSearch, [this] { AggroTheNearestPlayer(); }, 0.0f, SearchPeriod);
}

void Aggro::OnDisable() {
  // The name must be the one given to InvokeRepeating. Disabling also drops the countdown and
  // stops following, without raising OnAggroEnd.
  CancelInvoke(kSearch);
  CancelAggroEnd();
  StopFollow();
}

void Aggro::AggroTheNearestPlayer() {
  Engine::Transform* closest = playersOnTheLevel
                                   ? Searching::MyPhysics::FindClosestTargetFromList(
                                         Origin()->position(), *playersOnTheLevel, gameObject()->GetInstanceID())
                                   : nullptr;
  // Sight lasts for one check only. With a player staying in range, the check at 0.0 s notices it,
  // the one at 0.1 s starts the countdown and the one at 0.2 s cancels it. If the player then
  // leaves and aggroTimeout is 3, the check at 0.3 s starts a countdown that ends near 3.3 s.
  if (_playerInSight)
    LosePlayerSight();
  else if (PlayerInsideAggroRadius(closest))
    NoticePlayer(closest);
}

bool Aggro::PlayerInsideAggroRadius(const Engine::Transform* target) const {
  return target && glm::distance(target->position(), Origin()->position()) < aggroRadius.Value();
}

void Aggro::NoticePlayer(Engine::Transform* target) {
  _playerInSight = true;
  CancelAggroEnd();
  if (follow) follow->Follow(target);
  if (closeRotation) closeRotation->Follow(target);
}

void Aggro::LosePlayerSight() {
  _playerInSight = false;
  // A running countdown is kept, so repeated calls do not put off the end of aggro.
  if (!_aggroEnd) _aggroEnd = StartCoroutine(EndAggroAfterTimeout());
}

void Aggro::CancelAggroEnd() {
  if (_aggroEnd) StopCoroutine(_aggroEnd);
  _aggroEnd = {};
}

Engine::Routine Aggro::EndAggroAfterTimeout() {
  co_await Engine::WaitForSeconds(aggroTimeout.Value());
  // Cleared before EndAggro, so OnAggroEnd handlers see AggroEnding as false and a later loss of
  // sight can start a new countdown.
  _aggroEnd = {};
  EndAggro();
}

void Aggro::EndAggro() {
  StopFollow();
  OnAggroEnd.Invoke();
}

void Aggro::StopFollow() {
  if (follow) follow->StopFollow();
  if (closeRotation) closeRotation->StopFollow();
}

void Aggro::Reflect(Engine::TypeBuilder<Aggro>& t) {
  t.Base<Engine::Behaviour>()
      .Field("searchOrigin", &Aggro::searchOrigin)
      .Field("playersOnTheLevel", &Aggro::playersOnTheLevel)
      .Field("follow", &Aggro::follow)
      .Field("closeRotation", &Aggro::closeRotation)
      .Field("aggroRadius", &Aggro::aggroRadius)
      .Field("aggroTimeout", &Aggro::aggroTimeout)
      .Method("LosePlayerSight", &Aggro::LosePlayerSight)
      .Method("CancelAggroEnd", &Aggro::CancelAggroEnd);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::Aggro, "Aggro")
