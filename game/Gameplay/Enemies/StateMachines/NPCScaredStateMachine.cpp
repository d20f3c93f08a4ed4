/*
 * Runs a villager that knows only gathering, fleeing and death. The loot state raises one event
 * for both of its reasons to flee, so this class does not tell them apart. No transition here
 * leads from fleeing back to gathering; only a call to EnterLootState does that.
 */
#include "game/Gameplay/Enemies/StateMachines/NPCScaredStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/StateMachines/States/LootStateScared.h"
#include "game/Gameplay/Enemies/StateMachines/States/NPCDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/RunawayState.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Enemies::StateMachines {

using States::LootStateScared;
using States::NPCDeadState;
using States::RunawayState;

void NPCScaredStateMachine::Awake() {
  bool ready = HasHealth();
  // Each Fetch runs before `ready` is looked at, so all missing states are reported together.
  ready = Fetch(_lootState, "LootStateScared") && ready;
  ready = Fetch(_runawayState, "RunawayState") && ready;
  ready = Fetch(_deadState, "NPCDeadState") && ready;
  if (!ready) return;
  // EnterLootState below returns early unless this is set.
  SetReady(true);
  _zeroHealth = health->OnZeroHealth.Subscribe([this] { EnterDeadState(); });
  _runaway = _lootState->OnTimeToRunaway.Subscribe([this] { EnterRunawayState(); });
  EnterLootState();
}

void NPCScaredStateMachine::EnterLootState() {
  if (!Ready() || IsCurrent<NPCDeadState>()) return;
  Enter<LootStateScared>();
}

void NPCScaredStateMachine::EnterRunawayState() {
  // IsCurrent compares exact types, so this has to name LootStateScared; its base LootStateNeutral
  // would not match.
  if (IsCurrent<LootStateScared>()) Enter<RunawayState>();
}

void NPCScaredStateMachine::EnterDeadState() {
  // An idle machine has no registered dead state, and looking one up would throw.
  if (!Ready()) return;
  _zeroHealth.Reset();
  _runaway.Reset();
  Enter<NPCDeadState>();
}

void NPCScaredStateMachine::Reflect(Engine::TypeBuilder<NPCScaredStateMachine>& t) {
  t.Base<NPCStateMachine>().Method("EnterLootState", &NPCScaredStateMachine::EnterLootState);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::NPCScaredStateMachine, "NPCScaredStateMachine")
