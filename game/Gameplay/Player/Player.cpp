/*
 * Runs the player's life cycle: joining the shared target lists, dying and reviving. Awake builds
 * the target id that Start puts into the lists; the zero-health event leads to Die, and Revive
 * reverses its steps and restores health. The _dead flag, the subscription and the list membership
 * change together, so a change to Die usually needs its counterpart in Revive.
 */
#include "game/Gameplay/Player/Player.h"

#include <fmt/format.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::Player {

namespace {

// Hashed once at start-up, so Die and Revive pass a number and not a string.
const int Dead = Engine::Animator::StringToHash("Dead");

// "<what> at (x, y, z), <hp>/<max> hit points"
std::string DebugLineFor(const char* what, const Engine::Transform& at, const Gameplay::Health::Health* health) {
  const glm::vec3 p = at.position();
  return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}), {}/{} hit points", what, p.x, p.y, p.z,
                     health ? health->GetCurrentHp() : 0, health ? health->GetMaxHp() : 0);
}

}  // namespace

void Player::Awake() {
  // A component assigned in content is kept; the lookup only fills an empty field.
  if (!health) health = GetComponent<Gameplay::Health::Health>();
  ListenForZeroHealth();
  // Built once and reused, so the lists are asked to remove the same id they were given.
  _targetId = Common::DataStructures::RuntimeSets::TargetID(playerType, gameObject()->GetInstanceID(),
                                                            searchTargetTransform.Get());
}

void Player::Start() {
  // Joining waits for Start because the id is only ready after Awake.
  JoinLists();
}

void Player::OnDestroy() {
  // The callback captures this, so the subscription must end before the player is gone.
  _zeroHealth.Reset();
  LeaveLists();
}

void Player::ListenForZeroHealth() {
  // Without a health component nothing is subscribed, and Die then runs only when called directly.
  if (Gameplay::Health::Health* h = health.Get()) _zeroHealth = h->OnZeroHealth.Subscribe([this] { Die(); });
}

void Player::JoinLists() {
  if (playersAlive) playersAlive->Add(_targetId);
  if (allLiveCreatures) allLiveCreatures->Add(_targetId);
}

void Player::LeaveLists() {
  // Runs in Die and again in OnDestroy, so after a death the id may already be absent from both
  // lists.
  if (playersAlive) playersAlive->Remove(_targetId);
  if (allLiveCreatures) allLiveCreatures->Remove(_targetId);
}

void Player::Die() {
  // Only the zero-health notification calls this, and it is dropped below; a second direct call
  // (a designer-wired event) must not apply the penalty or pause the timers twice either.
  if (_dead) return;
  // Set before the effects below, so a call that comes back from one of them returns at once.
  _dead = true;
  _zeroHealth.Reset();
  LeaveLists();
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::Failure);
  // The multiplier is only handed over here; the matching ExecuteDelayedResourceMultiply call
  // comes in Revive.
  Gathering::ResourcesManager::SetResourceMultiplier(deathResourcePenaltyMultiplier);
  Levels::TimeStopper::PauseImportantTimers();
  if (Engine::Animator* a = animator.Get()) a->SetBool(Dead, true);
  Engine::Log::Debug([&] { return DebugLineFor("Player died", *transform(), health.Get()); });
  // Raised last, so listeners find the player out of the lists and the buff timers paused.
  dead.Invoke();
}

void Player::Revive() {
  // Die dropped the subscription, so without this renewal the next loss of all health would go
  // unnoticed.
  ListenForZeroHealth();
  JoinLists();
  // While this stayed true, every later Die would return at its first check.
  _dead = false;
  if (Engine::Animator* a = animator.Get()) a->SetBool(Dead, false);
  if (Gameplay::Health::Health* h = health.Get()) h->ResetHealth();
  TeleportPlayerToSpawnPosition();
  Gathering::ResourcesManager::ExecuteDelayedResourceMultiply();
  // Balances the pause made in Die; without it the buff timers would stay stopped after a revival.
  Levels::TimeStopper::ResumeImportantTimers();
  Engine::Log::Debug([&] { return DebugLineFor("Player revived", *transform(), health.Get()); });
  // Raised once health, position and timers are restored, so listeners see the finished state.
  revived.Invoke();
}

void Player::TeleportPlayerToSpawnPosition() {
  const Engine::Transform* point = revivePoint.Get();
  // With no revive point set, the player revives where they fell.
  if (!point) return;
  // A character controller would otherwise keep moving from where it was.
  Engine::CharacterController* controller = GetComponent<Engine::CharacterController>();
  if (controller) controller->SetEnabled(false);
  transform()->SetPositionAndRotation(point->position(), point->rotation());
  if (controller) controller->SetEnabled(true);
}

void Player::Reflect(Engine::TypeBuilder<Player>& t) {
  t.Base<Engine::Behaviour>()
      .Field("health", &Player::health)
      .Field("animator", &Player::animator)
      .Field("dead", &Player::dead)
      .Field("revived", &Player::revived)
      .Field("cameraFollow", &Player::cameraFollow)
      .Field("cameraLookAt", &Player::cameraLookAt)
      .Field("revivePoint", &Player::revivePoint)
      .Field("deathResourcePenaltyMultiplier", &Player::deathResourcePenaltyMultiplier)
      .Field("playerType", &Player::playerType)
      .Field("searchTargetTransform", &Player::searchTargetTransform)
      .Field("playersAlive", &Player::playersAlive)
      .Field("allLiveCreatures", &Player::allLiveCreatures)
      .Method("Die", &Player::Die)
      .Method("Revive", &Player::Revive)
      .Method("TeleportPlayerToSpawnPosition", &Player::TeleportPlayerToSpawnPosition);
}

}  // namespace Gameplay::Player

ENGINE_REGISTER_TYPE(Gameplay::Player::Player, "Player")
