/*
 * Switches a creature's fighting parts on while the state is current and off again when it ends.
 * The aggro's end signal is passed on through the state's own event, so the machine listens to the
 * state and not to the aggro.
 */
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/Aggro.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"

namespace Gameplay::Enemies::StateMachines::States {

void FightPlayerState::Enter() {
  if (aggro) {
    aggro->SetEnabled(true);
    _aggroEnd = aggro->OnAggroEnd.Subscribe([this] { AggroEnd(); });
  }
  if (fightingPlayerVisualInput) fightingPlayerVisualInput->SetEnabled(true);
}

void FightPlayerState::Exit() {
  // Goes first, so an end signal raised while the aggro is being disabled could not reach the
  // machine in mid-change.
  _aggroEnd.Reset();
  if (fightingPlayerVisualInput) fightingPlayerVisualInput->SetEnabled(false);
  if (aggro) aggro->SetEnabled(false);
}

void FightPlayerState::Reflect(Engine::TypeBuilder<FightPlayerState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("aggro", &FightPlayerState::aggro)
      .Field("fightingPlayerVisualInput", &FightPlayerState::fightingPlayerVisualInput);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::FightPlayerState, "FightPlayerState")
