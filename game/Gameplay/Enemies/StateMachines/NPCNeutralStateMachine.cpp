/*
 * Runs a villager that gathers until it is hurt by a player or has nothing left to gather. The
 * loot and protect states report through events, and the health reports damage with its author.
 * Awake subscribes to all of them before it enters the loot state, so an event raised during that
 * first entry is already heard. Death drops the subscriptions and is final.
 */
#include "game/Gameplay/Enemies/StateMachines/NPCNeutralStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/StateMachines/States/LootStateNeutral.h"
#include "game/Gameplay/Enemies/StateMachines/States/NPCDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/ProtectFromPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/RunawayState.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Player/Player.h"

namespace Gameplay::Enemies::StateMachines {

using States::LootStateNeutral;
using States::NPCDeadState;
using States::ProtectFromPlayerState;
using States::RunawayState;

void NPCNeutralStateMachine::Awake() {
  bool ready = HasHealth();
  // Fetch is the left operand, so an earlier failure does not short-circuit it and hide further
  // missing states.
  ready = Fetch(_lootState, "LootStateNeutral") && ready;
  ready = Fetch(_protectState, "ProtectFromPlayerState") && ready;
  ready = Fetch(_runawayState, "RunawayState") && ready;
  ready = Fetch(_deadState, "NPCDeadState") && ready;
  if (!ready) return;
  SetReady(true);
  _damage = health->OnSufferDamage.Subscribe([this](Engine::Transform* author) { ProtectIfDamageFromPlayer(author); });
  _zeroHealth = health->OnZeroHealth.Subscribe([this] { EnterDeadState(); });
  _runaway = _lootState->OnTimeToRunaway.Subscribe([this] { EnterRunawayState(); });
  _aggroEnd = _protectState->OnAggroEnd.Subscribe([this] { EnterLootState(); });
  EnterLootState();
}

void NPCNeutralStateMachine::EnterLootState() {
  // The dead check matters for calls by the reflected method name, which do not pass through the
  // subscriptions that death removes.
  if (!Ready() || IsCurrent<NPCDeadState>()) return;
  Enter<LootStateNeutral>();
}

void NPCNeutralStateMachine::ProtectIfDamageFromPlayer(Engine::Transform* damageAuthor) {
  if (!Ready() || IsCurrent<NPCDeadState>()) return;
  // Damage without an author, or from an object that carries no Player component, changes nothing.
  // A further player hit while already protecting exits and re-enters that state.
  if (damageAuthor && damageAuthor->gameObject()->GetComponent<Player::Player>()) Enter<ProtectFromPlayerState>();
}

void NPCNeutralStateMachine::EnterRunawayState() {
  // Only gathering leads to the escape, so the signal cannot pull the villager out of a fight.
  if (IsCurrent<LootStateNeutral>()) Enter<RunawayState>();
}

void NPCNeutralStateMachine::EnterDeadState() {
  if (!Ready()) return;
  // Dropping the damage subscription keeps hits on the body from starting a fight.
  _damage.Reset();
  _zeroHealth.Reset();
  _runaway.Reset();
  _aggroEnd.Reset();
  Enter<NPCDeadState>();
}

void NPCNeutralStateMachine::Reflect(Engine::TypeBuilder<NPCNeutralStateMachine>& t) {
  t.Base<NPCStateMachine>().Method("EnterLootState", &NPCNeutralStateMachine::EnterLootState);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::NPCNeutralStateMachine, "NPCNeutralStateMachine")
