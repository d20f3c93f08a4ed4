#pragma once
// The T-Rex: patrol -> fight (seen, or hit by the player) -> roar (from the fight only) -> patrol
// -> ...; zero health ends in the dead state, which nothing leaves. While it lives it is listed in
// the level's enemies. The roar state follows the skin's animator: entering the roar animation
// state enters the roar, leaving it returns to patrolling (from where the player is noticed again).
#include "engine/Content/CallbackList.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"
#include "game/Gameplay/Enemies/StateMachines/CreatureStateMachine.h"

namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Gameplay::Animations {
class TRexAnimator;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Enemies::StateMachines::States {
class FightPlayerState;
class PatrolState;
class TRexDeadState;
class TRexRoarState;
}  // namespace Gameplay::Enemies::StateMachines::States

namespace Gameplay::Enemies::StateMachines {

class TRexStateMachine final : public CreatureStateMachine {
public:
  Engine::Ref<Health::Health> health;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelEnemiesRemaining;
  Engine::CallbackList startEvent;
  // The roar animation state's entry and exit move the machine into and out of the roar.
  Engine::Ref<Animations::TRexAnimator> animator;

  void SubscribeToEnemyList();
  void UnsubscribeFromEnemyList();
  void EnterPatrolState();
  void EnterFightPlayerState();
  void EnterRoarState();
  void EnterDeadState();
  [[nodiscard]] bool Dead() const;

  static void Reflect(Engine::TypeBuilder<TRexStateMachine>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void Unsubscribe();

  Engine::Ref<States::PatrolState> _patrolState;
  Engine::Ref<States::FightPlayerState> _fightPlayerState;
  Engine::Ref<States::TRexRoarState> _roarState;
  Engine::Ref<States::TRexDeadState> _trexDeadState;
  Common::DataStructures::RuntimeSets::TargetID _enemyID;
  Engine::Subscription _zeroHealth;
  Engine::Subscription _noticed;
  Engine::Subscription _aggroEnd;
  Engine::Subscription _roarEntered;
  Engine::Subscription _roarExited;
};

}  // namespace Gameplay::Enemies::StateMachines
