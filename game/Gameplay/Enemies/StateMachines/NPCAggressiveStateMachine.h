#pragma once
// An aggressive villager: patrols its waypoints from its first frame, fights the player it sees or
// that hits it, goes back to patrolling when the aggro ends, and dies.
#include "engine/Core/Event.h"
#include "game/Gameplay/Enemies/StateMachines/NPCStateMachine.h"

namespace Gameplay::Enemies::StateMachines::States {
class FightPlayerState;
class NPCDeadState;
class PatrolState;
}  // namespace Gameplay::Enemies::StateMachines::States

namespace Gameplay::Enemies::StateMachines {

class NPCAggressiveStateMachine final : public NPCStateMachine {
public:
  void EnterPatrolState();
  void EnterFightPlayerState();
  void EnterDeadState() override;

  static void Reflect(Engine::TypeBuilder<NPCAggressiveStateMachine>& t);

protected:
  void Awake() override;
  void Start() override;

private:
  States::PatrolState* _patrolState = nullptr;
  States::FightPlayerState* _fightPlayerState = nullptr;
  States::NPCDeadState* _deadState = nullptr;
  Engine::Subscription _zeroHealth;
  Engine::Subscription _noticed;
  Engine::Subscription _aggroEnd;
};

}  // namespace Gameplay::Enemies::StateMachines
