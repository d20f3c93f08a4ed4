#pragma once
// Death by a knock-away hit: the creature's logic goes off for good, its body becomes a ragdoll and
// is kicked away from the killer; spawnDelayAfterKick seconds later it throws its loot, and the
// destroy notifier hides and removes it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Animator;
class Collider;
class GameObject;
class Random;
class Rigidbody;
class Routine;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
class EnemyLogicEnablerDisabler;
namespace Gameplay::Enemies {
class AItemSpawnNotifier;
class DestroyNotifier;
class EnemyDeathNotifier;
}  // namespace Gameplay::Enemies

namespace Gameplay::Enemies::StateMachines::States {

class PhysicalDeadState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<EnemyLogicEnablerDisabler> enemyLogicEnablerDisabler;
  std::vector<Engine::Ref<Engine::GameObject>> offOnDeathObjects;
  std::vector<Engine::Ref<Engine::Collider>> nonPhysicalColliders;
  Engine::Ref<Engine::GameObject> ragdollRoot;
  Engine::Ref<Engine::Rigidbody> forceApplicationBody;
  Common::DataStructures::NumberVariables::FloatReference kickForce;
  Common::DataStructures::NumberVariables::FloatReference groundAngleDegrees;
  Common::DataStructures::NumberVariables::FloatReference spawnDelayAfterKick;
  Engine::Ref<AItemSpawnNotifier> itemSpawnNotifier;
  Engine::Ref<EnemyDeathNotifier> enemyDeathNotifier;
  Engine::Ref<DestroyNotifier> destroyNotifier;

  void SetKillOrigin(Engine::Transform* killOrigin) { _killOrigin = killOrigin; }
  void Enter() override { Die(); }
  void Exit() override {}
  void Die();

  // The impulse that knocks a creature at `creature` away from a killer at `killer`: along the
  // ground away from the killer (a random direction when they coincide), tilted up by
  // groundAngleDegrees, of length kickForce.
  [[nodiscard]] static glm::vec3 KickVector(glm::vec3 creature, glm::vec3 killer, float kickForce,
                                            float groundAngleDegrees, Engine::Random& random);

  static void Reflect(Engine::TypeBuilder<PhysicalDeadState>& t);

private:
  [[nodiscard]] Engine::Routine SpawnLootAfterKick();

  Engine::Ref<Engine::Transform> _killOrigin;
};

}  // namespace Gameplay::Enemies::StateMachines::States
