#pragma once
// Automatic gathering: walks the player to the closest resource source or enemy of the level.
// Off when the player is created; the automatic-gathering button switches it with SetEnabled.
// While on it re-targets when the target dies or is switched off, 0.5 s after the thumb leaves
// the joystick, when the player is hit (the attacker becomes the target) and every 10 s when an
// enemy comes within protectSelfDistance. With nothing left on the level it turns itself off and
// raises onAutoGatheringOff a second later.
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Gameplay/Gathering/AutoMove.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Common::GameEvents {
class GameEvent;
}
namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Gathering {

class AutoGathering final : public AutoMove {
public:
  static constexpr float PauseAfterJoystick = 0.5f;  // seconds
  static constexpr float OffAnnouncementDelay = 1.0f;
  static constexpr float EnemyWatchPeriod = 10.0f;

  Engine::Ref<Health::Health> health;  // the player's
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceSourcesRemaining;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelEnemiesRemaining;
  Common::DataStructures::NumberVariables::FloatReference protectSelfDistance;  // metres
  Engine::Ref<Common::GameEvents::GameEvent> onAutoGatheringOff;

  [[nodiscard]] bool CanMove() const override { return true; }

  // Hides Behaviour::SetEnabled on purpose: switching automatic gathering also (un)subscribes and
  // re-targets. Nothing happens when it is already in that state.
  void SetEnabled(bool value);
  void FindClosestTarget();
  // Every physics step the joystick is deflected: restarts the 0.5 s pause.
  void DelayAutoGathering();
  void StopGatheringDelay();
  void AttackDamageAuthor(Engine::Transform* damageAuthor);
  // Closer than protectSelfDistance.
  [[nodiscard]] bool EnemyClose(const Engine::Transform* closestEnemy) const;

  static void Reflect(Engine::TypeBuilder<AutoGathering>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void SetTarget(Engine::Transform* target);
  void RetargetIfRunning();
  [[nodiscard]] Engine::Routine Delay();
  [[nodiscard]] Engine::Routine OffWhenNoTargets();
  [[nodiscard]] Engine::Routine EnemySearch();
  void StopRoutine(Engine::RoutineHandle& handle);

  Engine::RoutineHandle _delay;
  Engine::RoutineHandle _offWhenNoTargets;
  Engine::RoutineHandle _enemySearch;
  Engine::Subscription _joystick;
  Engine::Subscription _damage;
  Engine::Subscription _targetZeroHealth;
  Engine::Subscription _targetDisabled;
};

}  // namespace Gameplay::Gathering
