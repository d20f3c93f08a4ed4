#pragma once
// The T-Rex dies: its logic goes off for good, its main colliders off, the death animation plays,
// and a second later the designer's deathEvent runs (the island's gate opens). The body hitting
// the ground is the death clip's own announcement.
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Collider;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Animations {
class TRexAnimator;
}
class EnemyLogicEnablerDisabler;

namespace Gameplay::Enemies::StateMachines::States {

class TRexDeadState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  static constexpr float DeathEventDelay = 1.0f;  // seconds

  Engine::Ref<Animations::TRexAnimator> animator;
  Engine::Ref<EnemyLogicEnablerDisabler> enemyLogicEnablerDisabler;
  std::vector<Engine::Ref<Engine::Collider>> colliders;
  Engine::CallbackList deathEvent;

  void Enter() override { Die(); }
  void Exit() override {}
  void Die();
  void DeathAnimation();

  static void Reflect(Engine::TypeBuilder<TRexDeadState>& t);

private:
  Engine::Routine DeathEventAfterDelay();
};

}  // namespace Gameplay::Enemies::StateMachines::States
