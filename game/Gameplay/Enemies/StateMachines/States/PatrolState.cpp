/*
 * Two sources feed OnNoticedPlayer while the state is active: a repeating search and a
 * subscription to the health's damage event. Enter starts both and Exit ends both. The search
 * takes the closest listed target and puts it through the radius and cone test. That test reads
 * copies of the radius and cosine, so a change to the references counts from the next LoadValues
 * call.
 */
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Enemies::StateMachines::States {

namespace {
constexpr const char* kSearch = "SearchForPlayer";
}

Engine::Transform* PatrolState::Origin() const {
  return searchOrigin ? searchOrigin.Get() : transform();
}

void PatrolState::Enter() {
  if (patrolling) patrolling->SetEnabled(true);
  if (health)
    _damage = health->OnSufferDamage.Subscribe([this](Engine::Transform* author) { Health_OnSufferDamage(author); });
  // Loaded before the search is scheduled: its first run has no delay and would otherwise test
  // against the previous values.
  LoadValues();
  InvokeRepeating(
      kSearch, [this] { SearchForPlayer(); }, 0.0f, SearchPeriod);
}

void PatrolState::Exit() {
  CancelInvoke(kSearch);
  _damage.Reset();
  if (patrolling) patrolling->SetEnabled(false);
}

void PatrolState::LoadValues() {
  _radius = noticePlayerRadius.Value();
  _angle = noticePlayerAngle.Value();
}

void PatrolState::Health_OnSufferDamage(Engine::Transform* damageAuthor) {
  if (damageAuthor && damageAuthor->gameObject()->CompareTag("Player")) OnNoticedPlayer.Invoke();
}

void PatrolState::SearchForPlayer() {
  if (!playersOnTheLevel) return;
  Engine::Transform* closest = Searching::MyPhysics::FindClosestTargetFromList(Origin()->position(), *playersOnTheLevel,
                                                                               gameObject()->GetInstanceID());
  // Just the closest target is tested, so a nearer one behind the creature hides a farther one
  // inside the cone.
  if (NoticedPlayer(closest)) OnNoticedPlayer.Invoke();
}

bool PatrolState::NoticedPlayer(const Engine::Transform* playerTransform) const {
  if (!playerTransform) return false;
  const Engine::Transform* origin = Origin();
  const glm::vec3 d = playerTransform->position() - origin->position();
  const float squared = glm::dot(d, d);
  // Comparing squares puts off the root, and the negated form also refuses a NaN distance. With
  // radius 10, a player exactly 10 away gives 100 < 100 and goes unnoticed.
  if (!(squared < _radius * _radius)) return false;
  // No direction at all: the cone test cannot hold.
  if (squared <= 0.0f) return false;
  // With unit vectors the dot product is the cosine of the angle between them: an _angle of 0.5
  // accepts up to 60 degrees either side of forward.
  return glm::dot(origin->forward(), d / std::sqrt(squared)) >= _angle;
}

// Raises the event without a distance or cone test; the cast in Reflect picks this overload over
// the bool one.
void PatrolState::NoticedPlayer() {
  OnNoticedPlayer.Invoke();
}

void PatrolState::Reflect(Engine::TypeBuilder<PatrolState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("health", &PatrolState::health)
      .Field("patrolling", &PatrolState::patrolling)
      .Field("playersOnTheLevel", &PatrolState::playersOnTheLevel)
      .Field("searchOrigin", &PatrolState::searchOrigin)
      .Field("noticePlayerRadius", &PatrolState::noticePlayerRadius)
      .Field("noticePlayerAngle", &PatrolState::noticePlayerAngle)
      .Method("LoadValues", &PatrolState::LoadValues)
      .Method("NoticedPlayer", static_cast<void (PatrolState::*)()>(&PatrolState::NoticedPlayer));
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::PatrolState, "PatrolState")
