/*
 * Chooses the target that the inherited FixedUpdate walks to. SetEnabled subscribes to steering
 * and to the player's hits, then calls FindClosestTarget, which picks from the two level lists and
 * hands its choice to SetTarget. SetTarget listens to the health of that target, so its end leads
 * back to FindClosestTarget. Three routines run beside this: the pause after steering, the enemy
 * watch and the late announcement that gathering went off. During the pause _gatheringDelayed
 * makes the base class hold still.
 */
#include "game/Gameplay/Gathering/AutoGathering.h"

#include <limits>

#include <glm/gtx/norm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/CollectionExtensions.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Player/PlayerMove.h"

namespace Gameplay::Gathering {

namespace {

using Common::DataStructures::RuntimeSets::CollectionExtensions;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;

// A list that is not set counts as empty, so after a false result the caller may dereference it.
bool IsEmpty(const Engine::Ref<RuntimeListTargetIDs>& list) {
  return !list || list->Count() == 0;
}

// The entry closest to `origin` by squared distance; the first found wins a tie. Empty for an
// empty list.
TargetID Closest(glm::vec3 origin, const RuntimeListTargetIDs& list, float& squaredDistance) {
  const auto best = CollectionExtensions::GetClosest(list.Items(), origin, &TargetID::GetPosition);
  squaredDistance =
      best ? glm::distance2(origin, TargetID::GetPosition(*best)) : std::numeric_limits<float>::infinity();
  return best.value_or(TargetID{});
}

// The health may sit on a parent of the transform that serves as target, so parents are searched
// too.
Health::Health* HealthOf(Engine::Transform* target) {
  return target ? target->gameObject()->GetComponentInParent<Health::Health>() : nullptr;
}

}  // namespace

void AutoGathering::Awake() {
  // The base call is enough: nothing is subscribed yet and no pause runs, so there is nothing to
  // undo.
  Behaviour::SetEnabled(false);
}

void AutoGathering::OnDestroy() {
  _joystick.Reset();
  _damage.Reset();
  _targetZeroHealth.Reset();
  _targetDisabled.Reset();
}

void AutoGathering::SetEnabled(bool value) {
  if (enabled() == value) return;
  if (value) {
    // The flag goes up first: on an empty level FindClosestTarget calls SetEnabled(false), which
    // would return at once if the component still counted as off, and the new subscriptions would
    // stay.
    Behaviour::SetEnabled(true);
    if (movement) _joystick = movement->onPlayerMovedByJoystick.Subscribe([this] { DelayAutoGathering(); });
    if (health)
      _damage = health->OnSufferDamage.Subscribe([this](Engine::Transform* author) { AttackDamageAuthor(author); });
    FindClosestTarget();
    // FindClosestTarget may have turned it off again (an empty level).
    if (enabled() && gameObject()->activeInHierarchy()) {
      // Switching off does not stop the watch, which may still be sleeping out its 10 s; without
      // this stop, switching on again soon would leave two of them running.
      StopRoutine(_enemySearch);
      _enemySearch = StartCoroutine(EnemySearch());
    }
  } else {
    Behaviour::SetEnabled(false);
    _joystick.Reset();
    _damage.Reset();
    _targetZeroHealth.Reset();
    _targetDisabled.Reset();
    StopGatheringDelay();
  }
}

void AutoGathering::FindClosestTarget() {
  const bool noResources = IsEmpty(levelResourceSourcesRemaining);
  const bool noEnemies = IsEmpty(levelEnemiesRemaining);
  if (noResources && noEnemies) {
    SetEnabled(false);
    // A second empty search within the second restarts the wait, so the event is raised once, not
    // twice.
    StopRoutine(_offWhenNoTargets);
    if (gameObject()->activeInHierarchy()) _offWhenNoTargets = StartCoroutine(OffWhenNoTargets());
    return;
  }

  const glm::vec3 origin = transform()->position();
  float resourceDistance = 0.0f;
  float enemyDistance = 0.0f;
  TargetID candidate;
  if (noEnemies) {
    candidate = Closest(origin, *levelResourceSourcesRemaining, resourceDistance);
  } else if (noResources) {
    candidate = Closest(origin, *levelEnemiesRemaining, enemyDistance);
  } else {
    // A tie goes to the enemy: the source must be strictly closer.
    const TargetID resource = Closest(origin, *levelResourceSourcesRemaining, resourceDistance);
    const TargetID enemy = Closest(origin, *levelEnemiesRemaining, enemyDistance);
    // Squared distances order like plain ones: a source at 3 m and an enemy at 4 m compare as 9 <
    // 16, and the source wins.
    candidate = resourceDistance < enemyDistance ? resource : enemy;
  }
  SetTarget(candidate.Transform());
}

void AutoGathering::SetTarget(Engine::Transform* target) {
  currentTarget = target;
  // Both are dropped before the health test, or a target without health would leave the previous
  // target's events still able to trigger a search.
  _targetZeroHealth.Reset();
  _targetDisabled.Reset();
  // A target without health is still approached; only the next pause, enable, hit or enemy
  // watch chooses again.
  if (Health::Health* targetHealth = HealthOf(target)) {
    _targetZeroHealth = targetHealth->OnZeroHealth.Subscribe([this] { RetargetIfRunning(); });
    _targetDisabled = targetHealth->OnDisabled.Subscribe([this] { RetargetIfRunning(); });
  }
}

void AutoGathering::RetargetIfRunning() {
  if (isActiveAndEnabled()) FindClosestTarget();
}

void AutoGathering::DelayAutoGathering() {
  StopRoutine(_delay);
  _gatheringDelayed = true;
  if (gameObject()->activeInHierarchy()) _delay = StartCoroutine(Delay());
}

void AutoGathering::StopGatheringDelay() {
  StopRoutine(_delay);
  _gatheringDelayed = false;
}

// An author that is null or has no health is ignored, and the present target stays.
void AutoGathering::AttackDamageAuthor(Engine::Transform* damageAuthor) {
  if (HealthOf(damageAuthor)) SetTarget(damageAuthor);
}

// Compares plain metres, not the squares that Closest returns: with a protectSelfDistance of 5, an
// enemy at 4.9 m is close and one at exactly 5 m is not.
bool AutoGathering::EnemyClose(const Engine::Transform* closestEnemy) const {
  if (!closestEnemy) return false;
  return glm::distance(closestEnemy->position(), transform()->position()) < protectSelfDistance.Value();
}

Engine::Routine AutoGathering::Delay() {
  co_await Engine::WaitForSeconds(PauseAfterJoystick);
  _gatheringDelayed = false;
  // Cleared before the search: on an empty level FindClosestTarget switches gathering off, and
  // StopGatheringDelay would otherwise stop the very routine that is running here.
  _delay = {};
  if (enabled()) FindClosestTarget();
}

Engine::Routine AutoGathering::OffWhenNoTargets() {
  co_await Engine::WaitForSeconds(OffAnnouncementDelay);
  _offWhenNoTargets = {};
  if (onAutoGatheringOff) onAutoGatheringOff->Raise();
}

Engine::Routine AutoGathering::EnemySearch() {
  // The first check comes at once, the next ones 10 s apart. The loop ends itself at the first
  // wake after gathering went off or the enemy list ran empty.
  while (enabled() && !IsEmpty(levelEnemiesRemaining)) {
    float squaredDistance = 0.0f;
    const TargetID closest = Closest(transform()->position(), *levelEnemiesRemaining, squaredDistance);
    if (Engine::Transform* enemy = closest.Transform(); EnemyClose(enemy)) SetTarget(enemy);
    co_await Engine::WaitForSeconds(EnemyWatchPeriod);
  }
  _enemySearch = {};
}

void AutoGathering::StopRoutine(Engine::RoutineHandle& handle) {
  if (handle) StopCoroutine(handle);
  handle = {};
}

void AutoGathering::Reflect(Engine::TypeBuilder<AutoGathering>& t) {
  t.Base<AutoMove>()
      .Field("health", &AutoGathering::health)
      .Field("levelResourceSourcesRemaining", &AutoGathering::levelResourceSourcesRemaining)
      .Field("levelEnemiesRemaining", &AutoGathering::levelEnemiesRemaining)
      .Field("protectSelfDistance", &AutoGathering::protectSelfDistance)
      .NonNegative()
      .Field("onAutoGatheringOff", &AutoGathering::onAutoGatheringOff)
      .Method("SetEnabled", &AutoGathering::SetEnabled)
      .Method("FindClosestTarget", &AutoGathering::FindClosestTarget)
      .Method("DelayAutoGathering", &AutoGathering::DelayAutoGathering)
      .Method("StopGatheringDelay", &AutoGathering::StopGatheringDelay);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::AutoGathering, "AutoGathering")
