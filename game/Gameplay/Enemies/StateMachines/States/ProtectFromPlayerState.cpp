/*
 * Entering turns the aggro on and swaps the relaxed animation input for the protecting one;
 * leaving reverses both. While the state is active, the aggro's end is passed on through
 * OnAggroEnd, and the state does not leave by itself.
 */
#include "game/Gameplay/Enemies/StateMachines/States/ProtectFromPlayerState.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/Aggro.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"

namespace Gameplay::Enemies::StateMachines::States {

void ProtectFromPlayerState::Enter() {
  if (aggro) {
    aggro->SetEnabled(true);
    _aggroEnd = aggro->OnAggroEnd.Subscribe([this] { AggroEnd(); });
  }
  // The relaxed input goes off before the other comes on, so the two are not enabled together;
  // Exit switches in the opposite order.
  if (visualInputToAnimationRelaxed) visualInputToAnimationRelaxed->SetEnabled(false);
  if (visualInputToAnimationProtectingFromPlayer) visualInputToAnimationProtectingFromPlayer->SetEnabled(true);
}

void ProtectFromPlayerState::Exit() {
  // Released before the aggro is disabled, so an end announced during that switch-off cannot raise
  // OnAggroEnd from inside Exit.
  _aggroEnd.Reset();
  if (visualInputToAnimationRelaxed) visualInputToAnimationRelaxed->SetEnabled(true);
  if (visualInputToAnimationProtectingFromPlayer) visualInputToAnimationProtectingFromPlayer->SetEnabled(false);
  if (aggro) aggro->SetEnabled(false);
}

void ProtectFromPlayerState::Reflect(Engine::TypeBuilder<ProtectFromPlayerState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("aggro", &ProtectFromPlayerState::aggro)
      .Field("visualInputToAnimationRelaxed", &ProtectFromPlayerState::visualInputToAnimationRelaxed)
      .Field("visualInputToAnimationProtectingFromPlayer",
             &ProtectFromPlayerState::visualInputToAnimationProtectingFromPlayer);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::ProtectFromPlayerState, "ProtectFromPlayerState")
