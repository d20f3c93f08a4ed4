/*
 * Drives a dinosaur by turning events of its health and its states into state changes. Awake
 * registers the states, subscribes and enters patrol; after that the events do the switching. The
 * patrol and fight entries check the current state first, while both deaths drop all four
 * subscriptions before they enter, so no later event can move the machine.
 */
#include "game/Gameplay/Enemies/StateMachines/DinosaurStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/StateMachines/States/DinosaurDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PhysicalDeadState.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Enemies::StateMachines {

using States::DinosaurDeadState;
using States::FightPlayerState;
using States::PatrolState;
using States::PhysicalDeadState;

void DinosaurStateMachine::Awake() {
  bool ready = static_cast<bool>(health);
  if (!health) ReportMissing("Health");
  // Register stands left of `&& ready` so that it runs even after an earlier failure. With health
  // and patrolState both unset, both errors are logged in one go.
  ready = Register<PatrolState>(patrolState.Get(), "PatrolState") && ready;
  ready = Register<FightPlayerState>(fightPlayerState.Get(), "FightPlayerState") && ready;
  if (!ready) return;
  // The deaths are optional, so they are tested first; passing null to Register would log an error
  // for a permitted setup.
  if (dinoDeadState) Register<DinosaurDeadState>(dinoDeadState.Get(), "DinosaurDeadState");
  if (physicalDeadState) Register<PhysicalDeadState>(physicalDeadState.Get(), "PhysicalDeadState");
  // Has to come before EnterPatrolState below, which returns at once while Ready() is false.
  SetReady(true);
  _zeroHealth = health->OnZeroHealth.Subscribe([this] { EnterDeadState(); });
  _killedBy = health->OnKilledBy.Subscribe([this](Engine::Transform* author) { EnterPhysicalDeadState(author); });
  _noticed = patrolState->OnNoticedPlayer.Subscribe([this] { EnterFightPlayerState(); });
  _aggroEnd = fightPlayerState->OnAggroEnd.Subscribe([this] { EnterPatrolState(); });
  EnterPatrolState();
}

bool DinosaurStateMachine::Dead() const {
  return IsCurrent<DinosaurDeadState>() || IsCurrent<PhysicalDeadState>();
}

void DinosaurStateMachine::EnterPatrolState() {
  if (!Ready() || Dead()) return;
  Enter<PatrolState>();
}

void DinosaurStateMachine::EnterFightPlayerState() {
  // Only patrol leads to a fight, so a repeated notice does not restart one. Before the first
  // entry there is no current state, and the call does nothing.
  if (IsCurrent<PatrolState>()) Enter<FightPlayerState>();
}

void DinosaurStateMachine::EnterDeadState() {
  if (!dinoDeadState) return;
  // When both deaths are set, the first event to arrive decides: this also drops the subscription
  // that would start the other one.
  Unsubscribe();
  Enter<DinosaurDeadState>();
}

void DinosaurStateMachine::EnterPhysicalDeadState(Engine::Transform* author) {
  if (!physicalDeadState) return;
  Unsubscribe();
  // Set before Enter, so the state already knows the origin when its own Enter runs.
  physicalDeadState->SetKillOrigin(author);
  Enter<PhysicalDeadState>();
}

void DinosaurStateMachine::Disable() {
  // The current state stays recorded, so IsCurrent still matches it and the next change calls its
  // Exit a second time.
  if (CurrentState()) CurrentState()->Exit();
}

void DinosaurStateMachine::Unsubscribe() {
  _zeroHealth.Reset();
  _killedBy.Reset();
  _noticed.Reset();
  _aggroEnd.Reset();
}

void DinosaurStateMachine::Reflect(Engine::TypeBuilder<DinosaurStateMachine>& t) {
  t.Base<CreatureStateMachine>()
      .Field("health", &DinosaurStateMachine::health)
      .Field("patrolState", &DinosaurStateMachine::patrolState)
      .Field("fightPlayerState", &DinosaurStateMachine::fightPlayerState)
      .Field("dinoDeadState", &DinosaurStateMachine::dinoDeadState)
      .Field("physicalDeadState", &DinosaurStateMachine::physicalDeadState)
      .Method("EnterPatrolState", &DinosaurStateMachine::EnterPatrolState)
      .Method("Disable", &DinosaurStateMachine::Disable);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::DinosaurStateMachine, "DinosaurStateMachine")
