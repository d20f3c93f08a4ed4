#pragma once
// The player root: alive in the level's target lists from Start until death, dead until revived at
// the point it was created at. A death applies the resource penalty later (at the revive or the next
// level) and stops the buff timers while the player lies dead.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Player {

class Player final : public Engine::Behaviour {
public:
  Engine::Ref<Gameplay::Health::Health> health;  // the object's own Health when not set
  Engine::Ref<Engine::Animator> animator;
  Engine::CallbackList dead;
  Engine::CallbackList revived;
  Engine::Ref<Engine::Transform> cameraFollow;
  Engine::Ref<Engine::Transform> cameraLookAt;
  // Set by the game factory to the spawn point the player was created at.
  Engine::Ref<Engine::Transform> revivePoint;
  float deathResourcePenaltyMultiplier = 1.0f;
  Common::ConstantsAndEnums::TargetType playerType = Common::ConstantsAndEnums::TargetType::Player;
  Engine::Ref<Engine::Transform> searchTargetTransform;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> playersAlive;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> allLiveCreatures;

  // Reached through the health's zero-health notification; while dead it is not listened to.
  void Die();
  // Reached through configured events (the death window).
  void Revive();
  void TeleportPlayerToSpawnPosition();
  [[nodiscard]] bool IsDead() const noexcept { return _dead; }
  [[nodiscard]] const Common::DataStructures::RuntimeSets::TargetID& targetId() const noexcept { return _targetId; }

  static void Reflect(Engine::TypeBuilder<Player>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void ListenForZeroHealth();
  void JoinLists();
  void LeaveLists();

  Common::DataStructures::RuntimeSets::TargetID _targetId;
  Engine::Subscription _zeroHealth;
  bool _dead = false;
};

}  // namespace Gameplay::Player
