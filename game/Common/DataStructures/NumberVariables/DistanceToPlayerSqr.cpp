/*
 * Keeps a squared distance current from a cached player transform. FindPlayer fills that cache,
 * tried first by OnEnable and then by the coroutine Start launches, while Update only reads it.
 */
#include "game/Common/DataStructures/NumberVariables/DistanceToPlayerSqr.h"

#include <glm/gtx/norm.hpp>

#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

namespace Common::DataStructures::NumberVariables {

void DistanceToPlayerSqr::OnEnable() {
  FindPlayer();
}

void DistanceToPlayerSqr::Start() {
  StartCoroutine(WaitForPlayer());
}

// No square root is taken: an offset of (3, 4, 0) gives 25, so compare against a squared radius.
void DistanceToPlayerSqr::Update() {
  if (Engine::Transform* player = _player.Get())
    _value = glm::length2(player->position() - transform()->position());
  else
    _value = FarAway;
}

void DistanceToPlayerSqr::FindPlayer() {
  // The first player found is kept, even if another item later becomes first in the set.
  if (_player) return;
  RuntimeSets::RuntimeListTargetIDs* set = players.Get();
  if (!set || set->Count() == 0) return;
  _player.Reset(set->Items().begin()->Transform());
}

Engine::Routine DistanceToPlayerSqr::WaitForPlayer() {
  if (_player) co_return;
  // Disabled, the component keeps its last value instead of reporting "far away" every frame.
  SetEnabled(false);
  while (!_player) {
    co_await Engine::NextFrame();
    FindPlayer();
  }
  SetEnabled(true);
}

void DistanceToPlayerSqr::Reflect(Engine::TypeBuilder<DistanceToPlayerSqr>& t) {
  t.Base<NumericComponent>().Field("players", &DistanceToPlayerSqr::players);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::DistanceToPlayerSqr, "DistanceToPlayerSqr")
