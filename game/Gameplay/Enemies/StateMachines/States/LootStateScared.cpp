/*
 * Adds a repeating player search to the neutral loot state. Enter starts gathering and then the
 * timer, Exit stops them in reverse order, and a noticed player raises the same event as finished
 * gathering.
 */
#include "game/Gameplay/Enemies/StateMachines/States/LootStateScared.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Searching/MyPhysics.h"

namespace Gameplay::Enemies::StateMachines::States {

namespace {
// Enter and Exit must use the same key, or the search would go on after the state is left.
constexpr const char* kScaredSearch = "SearchForPlayer";
}

void LootStateScared::Enter() {
  LootStateNeutral::Enter();
  InvokeRepeating(
      kScaredSearch, [this] { SearchForPlayer(); }, 0.0f, SearchPeriod);
}

void LootStateScared::Exit() {
  CancelInvoke(kScaredSearch);
  LootStateNeutral::Exit();
}

void LootStateScared::SearchForPlayer() {
  if (!playersOnTheLevel) return;
  const Engine::Transform* origin = searchOrigin ? searchOrigin.Get() : transform();
  // Testing the closest player is enough: if that one is outside the radius, so are the others. An
  // empty result arrives as null and counts as not noticed.
  if (NoticedPlayer(Searching::MyPhysics::FindClosestTargetFromList(origin->position(), *playersOnTheLevel)))
    TimeToRunaway();
}

bool LootStateScared::NoticedPlayer(const Engine::Transform* playerTransform) const {
  const Engine::Transform* origin = searchOrigin ? searchOrigin.Get() : transform();
  // The comparison is strict and includes height: with a radius of 5, a player at 4.9 is noticed
  // and one at exactly 5 is not.
  return playerTransform && glm::distance(playerTransform->position(), origin->position()) < noticePlayerRadius.Value();
}

void LootStateScared::Reflect(Engine::TypeBuilder<LootStateScared>& t) {
  t.Base<LootStateNeutral>()
      .Field("playersOnTheLevel", &LootStateScared::playersOnTheLevel)
      .Field("searchOrigin", &LootStateScared::searchOrigin)
      .Field("noticePlayerRadius", &LootStateScared::noticePlayerRadius);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::LootStateScared, "LootStateScared")
