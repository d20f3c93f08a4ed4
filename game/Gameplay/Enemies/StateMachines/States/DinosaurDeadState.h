#pragma once
// The plain death of a dinosaur: logic off for good, body colliders off, the death animation on.
// Loot and the death announcement are the template's designer events on its health.
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
class EnemyLogicEnablerDisabler;

namespace Gameplay::Enemies::StateMachines::States {

class DinosaurDeadState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  static inline const int IsDead = Engine::Animator::StringToHash("isDead");

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<EnemyLogicEnablerDisabler> enemyLogicEnablerDisabler;
  std::vector<Engine::Ref<Engine::Collider>> colliders;

  void Enter() override { Die(); }
  void Exit() override {}
  void Die();

  static void Reflect(Engine::TypeBuilder<DinosaurDeadState>& t);
};

}  // namespace Gameplay::Enemies::StateMachines::States
