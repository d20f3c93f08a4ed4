/*
 * Turns events from the health, the states and the animator into state changes. Awake collects the
 * state components from its own object and goes live only when they and the health are present.
 * The Enter methods check the current state before moving, so an event that comes at the wrong
 * moment is dropped. Death cuts the subscriptions and the enemy listing before the dead state
 * begins.
 */
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Animations/TRexAnimator.h"
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"
#include "game/Gameplay/Enemies/StateMachines/States/TRexDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/TRexRoarState.h"
#include "game/Gameplay/Enemies/TRex/LoadTRexSkin.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/LevelTracker.h"

namespace Gameplay::Enemies::StateMachines {

using Common::ConstantsAndEnums::AnimatorState;
using States::FightPlayerState;
using States::PatrolState;
using States::TRexDeadState;
using States::TRexRoarState;

void TRexStateMachine::Awake() {
  Engine::GameObject& self = *gameObject();
  _patrolState = self.GetComponent<PatrolState>();
  _fightPlayerState = self.GetComponent<FightPlayerState>();
  _roarState = self.GetComponent<TRexRoarState>();
  _trexDeadState = self.GetComponent<TRexDeadState>();
  bool ready = static_cast<bool>(health);
  if (!health) ReportMissing("Health");
  // Register stands left of && so that it runs even after an earlier failure; the other way round,
  // one missing state would skip the registration of those after it.
  ready = Register<PatrolState>(_patrolState.Get(), "PatrolState") && ready;
  ready = Register<FightPlayerState>(_fightPlayerState.Get(), "FightPlayerState") && ready;
  ready = Register<TRexRoarState>(_roarState.Get(), "TRexRoarState") && ready;
  ready = Register<TRexDeadState>(_trexDeadState.Get(), "TRexDeadState") && ready;
  // Without the full set nothing is subscribed or listed, startEvent does not run, and the
  // pointers used below are not touched.
  if (!ready) return;
  // Must come before EnterPatrolState at the end, which returns at once while the machine is not
  // ready.
  SetReady(true);
  _zeroHealth = health->OnZeroHealth.Subscribe([this] { EnterDeadState(); });
  _noticed = _patrolState->OnNoticedPlayer.Subscribe([this] { EnterFightPlayerState(); });
  _aggroEnd = _fightPlayerState->OnAggroEnd.Subscribe([this] { EnterPatrolState(); });
  if (animator) {
    _roarEntered = animator->StateEntered.Subscribe([this](AnimatorState state) {
      if (state == AnimatorState::Roar) EnterRoarState();
    });
    _roarExited = animator->StateExited.Subscribe([this](AnimatorState state) {
      // The check matters when the roar clip ends after the machine has moved on: without it, a
      // fight could be broken off into patrol.
      if (state == AnimatorState::Roar && IsCurrent<TRexRoarState>()) EnterPatrolState();
    });
  }
  SubscribeToEnemyList();
  startEvent.Invoke();
  EnterPatrolState();
}

void TRexStateMachine::OnDestroy() {
  Unsubscribe();
  UnsubscribeFromEnemyList();
}

bool TRexStateMachine::Dead() const {
  return IsCurrent<TRexDeadState>();
}

void TRexStateMachine::SubscribeToEnemyList() {
  // The ID is built once and kept, so a later Remove uses the same one that was added.
  if (!_enemyID)
    _enemyID = Common::DataStructures::RuntimeSets::TargetID(Common::ConstantsAndEnums::TargetType::TRex,
                                                             gameObject()->GetInstanceID(), transform());
  if (levelEnemiesRemaining) levelEnemiesRemaining->Add(_enemyID);
}

void TRexStateMachine::UnsubscribeFromEnemyList() {
  // Runs a second time when a T-Rex that died is destroyed, because _enemyID is still set then.
  if (_enemyID && levelEnemiesRemaining) levelEnemiesRemaining->Remove(_enemyID);
}

// Allowed from any state but death, so it serves the start, the end of aggro and the end of the
// roar alike.
void TRexStateMachine::EnterPatrolState() {
  if (!Ready() || Dead()) return;
  Enter<PatrolState>();
}

void TRexStateMachine::EnterFightPlayerState() {
  // From a fight or a roar this does nothing, so being noticed again cannot restart the fight.
  if (IsCurrent<PatrolState>()) Enter<FightPlayerState>();
}

void TRexStateMachine::EnterRoarState() {
  if (IsCurrent<FightPlayerState>()) Enter<TRexRoarState>();
}

void TRexStateMachine::EnterDeadState() {
  if (!Ready() || Dead()) return;
  // With the subscriptions gone first, a late aggro or animator event cannot reach the machine
  // during or after the death.
  Unsubscribe();
  UnsubscribeFromEnemyList();
  Enter<TRexDeadState>();
  const auto* skin = gameObject()->GetComponent<TRex::LoadTRexSkin>();
  // Sent after the removal from the enemy list, and once per T-Rex thanks to the Dead check above.
  // Without a skin component the level counts as 0.
  Common::GameEvents::ProgressEvents::BossKilled.Invoke(
      "TRex", Levels::LevelTracker::DisplayedLevel(skin ? skin->tRexLevel.Value() : 0.0f));
}

void TRexStateMachine::Unsubscribe() {
  _zeroHealth.Reset();
  _noticed.Reset();
  _aggroEnd.Reset();
  _roarEntered.Reset();
  _roarExited.Reset();
}

void TRexStateMachine::Reflect(Engine::TypeBuilder<TRexStateMachine>& t) {
  t.Base<CreatureStateMachine>()
      .Field("health", &TRexStateMachine::health)
      .Field("levelEnemiesRemaining", &TRexStateMachine::levelEnemiesRemaining)
      .Field("startEvent", &TRexStateMachine::startEvent)
      .Field("animator", &TRexStateMachine::animator)
      .Method("EnterPatrolState", &TRexStateMachine::EnterPatrolState)
      .Method("EnterRoarState", &TRexStateMachine::EnterRoarState)
      .Method("SubscribeToEnemyList", &TRexStateMachine::SubscribeToEnemyList)
      .Method("UnsubscribeFromEnemyList", &TRexStateMachine::UnsubscribeFromEnemyList);
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::TRexStateMachine, "TRexStateMachine")
