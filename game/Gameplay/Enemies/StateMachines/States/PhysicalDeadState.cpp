/*
 * Die runs in one pass from Enter: it announces the death, shuts down logic and colliders, frees
 * the ragdoll bodies, and then applies the kick. A coroutine finishes the job after the delay with
 * loot, removal and the freezing of the kicked body. SetKillOrigin has to be called before Enter,
 * because the kick direction is read from _killOrigin during Die; without an origin the body
 * simply drops unkicked.
 */
#include "game/Gameplay/Enemies/StateMachines/States/PhysicalDeadState.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/DestroyNotifier.h"
#include "game/Gameplay/Enemies/EnemyDeathNotifier.h"
#include "game/Gameplay/Enemies/EnemyLogicEnablerDisabler.h"
#include "game/Gameplay/Enemies/ItemSpawnNotifier.h"

namespace Gameplay::Enemies::StateMachines::States {

glm::vec3 PhysicalDeadState::KickVector(glm::vec3 creature, glm::vec3 killer, float kickForce, float groundAngleDegrees,
                                        Engine::Random& random) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 away = creature - killer;
  // Normalizing a zero vector would give NaN, so coinciding positions yield zero here and reach
  // the random direction below.
  glm::vec3 dir = glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
  dir.y = 0.0f;
  // The killer on the creature (or straight above it, which would leave no ground direction
  // either): any direction along the ground.
  if (glm::length(dir) < 1e-6f)
    dir = glm::angleAxis(glm::radians(random.Range(0.0f, 360.0f)), up) * glm::vec3(0.0f, 0.0f, 1.0f);
  // Dropping y shortened the vector, so it is brought back to unit length. An offset of (3, 4, 0)
  // becomes (0.6, 0.8, 0), then (0.6, 0, 0), and here (1, 0, 0); a height difference therefore
  // does not weaken the kick.
  dir = glm::normalize(glm::vec3(dir.x, 0.0f, dir.z));
  const float tilt = groundAngleDegrees / 57.29578f;
  // The two parts are perpendicular and their squares sum to 1, so the length stays kickForce. At
  // 30 degrees and force 100 that is about 86.6 along the ground and 50 up.
  return (dir * std::cos(tilt) + up * std::sin(tilt)) * kickForce;
}

void PhysicalDeadState::Die() {
  // The death is told first: switching the health off makes hunters choose a new target, and the
  // level's lists must no longer hold this body by then.
  if (enemyDeathNotifier) enemyDeathNotifier->NotifyDeath();
  if (enemyLogicEnablerDisabler) enemyLogicEnablerDisabler->DisableEnemyLogicForever();
  for (auto& object : offOnDeathObjects)
    if (object) object->SetActive(false);
  // Done before the ragdoll pass, so a collider that is in this list and also under ragdollRoot
  // ends up enabled.
  for (auto& collider : nonPhysicalColliders)
    if (collider) collider->SetEnabled(false);
  if (ragdollRoot) {
    std::vector<Engine::Collider*> parts;
    ragdollRoot->GetComponentsInChildren(parts);
    for (Engine::Collider* part : parts) {
      part->SetEnabled(true);
      if (Engine::Rigidbody* body = part->attachedRigidbody()) body->SetIsKinematic(false);
    }
  }
  // Has to precede AddForce, since a kinematic body does not respond to forces. The body may lie
  // outside ragdollRoot, so it is freed separately.
  if (forceApplicationBody) forceApplicationBody->SetIsKinematic(false);
  // A running animator would keep posing the bones against the physics.
  if (animator) animator->SetEnabled(false);
  if (_killOrigin && forceApplicationBody)
    forceApplicationBody->AddForce(KickVector(transform()->position(), _killOrigin->position(), kickForce.Value(),
                                              groundAngleDegrees.Value(), Engine::Random::Global()),
                                   Engine::ForceMode::Impulse);
  StartCoroutine(SpawnLootAfterKick());
}

Engine::Routine PhysicalDeadState::SpawnLootAfterKick() {
  co_await Engine::WaitForSeconds(spawnDelayAfterKick.Value());
  if (itemSpawnNotifier) itemSpawnNotifier->NotifyItemSpawner();
  if (destroyNotifier) destroyNotifier->DestroyRootAfterDelay();
  // Freezes just the kicked body; the other ragdoll bodies stay dynamic.
  if (forceApplicationBody) forceApplicationBody->SetIsKinematic(true);
}

void PhysicalDeadState::Reflect(Engine::TypeBuilder<PhysicalDeadState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("animator", &PhysicalDeadState::animator)
      .Field("enemyLogicEnablerDisabler", &PhysicalDeadState::enemyLogicEnablerDisabler)
      .Field("offOnDeathObjects", &PhysicalDeadState::offOnDeathObjects)
      .Field("nonPhysicalColliders", &PhysicalDeadState::nonPhysicalColliders)
      .Field("ragdollRoot", &PhysicalDeadState::ragdollRoot)
      .Field("forceApplicationBody", &PhysicalDeadState::forceApplicationBody)
      .Field("kickForce", &PhysicalDeadState::kickForce)
      .Field("groundAngleDegrees", &PhysicalDeadState::groundAngleDegrees)
      .Field("spawnDelayAfterKick", &PhysicalDeadState::spawnDelayAfterKick)
      .Field("itemSpawnNotifier", &PhysicalDeadState::itemSpawnNotifier)
      .Field("enemyDeathNotifier", &PhysicalDeadState::enemyDeathNotifier)
      .Field("destroyNotifier", &PhysicalDeadState::destroyNotifier);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::PhysicalDeadState, "PhysicalDeadState")
