/*
 * Moves the agent to the first entry of the player list, shifted by a world-space offset, and
 * exposes this to configured events through reflection.
 */
#include "game/Gameplay/Player/WarpToPlayer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Player {

void WarpToPlayer::Warp() {
  if (!agent) return;
  Engine::Transform* player = nullptr;
  // An empty list, an unset list and an entry without a transform all leave `player` null and end
  // in the same error.
  if (players && players->Count() > 0) player = players->Items().begin()->Transform();
  if (!player) {
    Engine::Log::Error("WarpToPlayer on '" + gameObject()->name() + "' has no player to warp to");
    return;
  }
  agent->Warp(player->position() + offset);
}

void WarpToPlayer::Reflect(Engine::TypeBuilder<WarpToPlayer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("agent", &WarpToPlayer::agent)
      .Field("offset", &WarpToPlayer::offset)
      .Field("players", &WarpToPlayer::players)
      .Method("Warp", &WarpToPlayer::Warp);
}

}  // namespace Gameplay::Player

ENGINE_REGISTER_TYPE(Gameplay::Player::WarpToPlayer, "WarpToPlayer")
