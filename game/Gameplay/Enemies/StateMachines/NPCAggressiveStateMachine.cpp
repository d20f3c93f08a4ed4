/*
 * Runs a villager that switches between patrol and fight until its health reaches zero. Awake only
 * fetches the states and subscribes; the first patrol entry waits for Start. The states raise
 * events and this class alone decides whether the change is allowed.
 */
#include "game/Gameplay/Enemies/StateMachines/NPCAggressiveStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/NPCDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Enemies::StateMachines {

using States::FightPlayerState;
using States::NPCDeadState;
using States::PatrolState;

void NPCAggressiveStateMachine::Awake() {
  bool ready = HasHealth();
  // Fetch comes first in each line so that it runs whatever `ready` holds, and one start-up lists
  // all missing parts.
  ready = Fetch(_patrolState, "PatrolState") && ready;
  ready = Fetch(_fightPlayerState, "FightPlayerState") && ready;
  ready = Fetch(_deadState, "NPCDeadState") && ready;
  if (!ready) return;
  SetReady(true);
  _zeroHealth = health->OnZeroHealth.Subscribe([this] { EnterDeadState(); });
  _noticed = _patrolState->OnNoticedPlayer.Subscribe([this] { EnterFightPlayerState(); });
  _aggroEnd = _fightPlayerState->OnAggroEnd.Subscribe([this] { EnterPatrolState(); });
}

void NPCAggressiveStateMachine::Start() {
  // Needs no check here: EnterPatrolState refuses when Awake failed, and also when the villager
  // died between Awake and Start.
  EnterPatrolState();
}

void NPCAggressiveStateMachine::EnterPatrolState() {
  if (!Ready() || IsCurrent<NPCDeadState>()) return;
  Enter<PatrolState>();
}

void NPCAggressiveStateMachine::EnterFightPlayerState() {
  // Ignored until Start has entered patrol, as no state is current before that.
  if (IsCurrent<PatrolState>()) Enter<FightPlayerState>();
}

void NPCAggressiveStateMachine::EnterDeadState() {
  if (!Ready()) return;
  // All subscriptions go before the dead state is entered, so a late aggro end or a second
  // zero-health event finds no handler.
  _zeroHealth.Reset();
  _noticed.Reset();
  _aggroEnd.Reset();
  Enter<NPCDeadState>();
}

void NPCAggressiveStateMachine::Reflect(Engine::TypeBuilder<NPCAggressiveStateMachine>& t) {
  t.Base<NPCStateMachine>().Method("EnterPatrolState", &NPCAggressiveStateMachine::EnterPatrolState);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::NPCAggressiveStateMachine, "NPCAggressiveStateMachine")
