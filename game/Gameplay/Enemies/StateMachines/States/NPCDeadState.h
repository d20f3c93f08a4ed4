#pragma once
// A villager's death: its colliders go off and the death is told (the level's lists drop it).
// The body stays where it fell.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Enemies {
class EnemyDeathNotifier;
}

namespace Gameplay::Enemies::StateMachines::States {

class NPCDeadState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  std::vector<Engine::Ref<Engine::Collider>> colliders;
  Engine::Ref<EnemyDeathNotifier> deathNotifier;

  void Enter() override { Die(); }
  void Exit() override {}
  void Die();

  static void Reflect(Engine::TypeBuilder<NPCDeadState>& t);
};

}  // namespace Gameplay::Enemies::StateMachines::States
