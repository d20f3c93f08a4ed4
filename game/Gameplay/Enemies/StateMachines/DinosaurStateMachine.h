#pragma once
// A wild dinosaur: patrol -> fight (seen, or hit by the player) -> patrol (aggro over); zero health
// ends in the plain death when the template has one, else in the physical death when the lethal
// hit had an author. Nothing leaves a dead state.
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Gameplay/Enemies/StateMachines/CreatureStateMachine.h"

namespace Engine {
class Transform;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Enemies::StateMachines::States {
class DinosaurDeadState;
class FightPlayerState;
class PatrolState;
class PhysicalDeadState;
}  // namespace Gameplay::Enemies::StateMachines::States

namespace Gameplay::Enemies::StateMachines {

class DinosaurStateMachine final : public CreatureStateMachine {
public:
  Engine::Ref<Health::Health> health;
  Engine::Ref<States::PatrolState> patrolState;
  Engine::Ref<States::FightPlayerState> fightPlayerState;
  Engine::Ref<States::DinosaurDeadState> dinoDeadState;      // may be unset
  Engine::Ref<States::PhysicalDeadState> physicalDeadState;  // may be unset

  void EnterPatrolState();
  void EnterFightPlayerState();
  void EnterDeadState();
  void EnterPhysicalDeadState(Engine::Transform* author);
  // Exits the current state without leaving it (designer events).
  void Disable();
  [[nodiscard]] bool Dead() const;

  static void Reflect(Engine::TypeBuilder<DinosaurStateMachine>& t);

protected:
  void Awake() override;

private:
  void Unsubscribe();

  Engine::Subscription _zeroHealth;
  Engine::Subscription _killedBy;
  Engine::Subscription _noticed;
  Engine::Subscription _aggroEnd;
};

}  // namespace Gameplay::Enemies::StateMachines
