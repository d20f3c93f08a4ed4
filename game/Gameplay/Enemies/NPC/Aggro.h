/*
 * Declares the aggro state as two parts that are read together: whether the last check noticed a
 * player, and whether a countdown to the end is running.
 */
#pragma once
// Fights the nearest player inside aggroRadius: follows it and faces it. Checked every 0.1 s; a
// player unseen for aggroTimeout seconds ends the aggro (OnAggroEnd).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Routine;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Enemies::NPC {

class CloseCombatRotation;
class NavMeshFollow;

class Aggro final : public Engine::Behaviour {
public:
  static constexpr float SearchPeriod = 0.1f;

  Engine::Event<> OnAggroEnd;

  // Optional: distances are measured from the component's own transform when this is null.
  Engine::Ref<Engine::Transform> searchOrigin;
  // With no list set, no player is ever found.
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> playersOnTheLevel;
  Engine::Ref<NavMeshFollow> follow;
  Engine::Ref<CloseCombatRotation> closeRotation;
  Common::DataStructures::NumberVariables::FloatReference aggroRadius;
  // Has to be longer than SearchPeriod; otherwise the countdown can run out between two checks
  // while the player is still in range.
  Common::DataStructures::NumberVariables::FloatReference aggroTimeout;

  void AggroTheNearestPlayer();
  [[nodiscard]] bool PlayerInsideAggroRadius(const Engine::Transform* target) const;
  void NoticePlayer(Engine::Transform* target);
  void LosePlayerSight();
  void CancelAggroEnd();
  void StopFollow();
  // Turns false on every other check even for a player in range, so true means noticed at the
  // latest check, not aggro as a whole.
  [[nodiscard]] bool PlayerInSight() const noexcept { return _playerInSight; }
  [[nodiscard]] bool AggroEnding() const noexcept { return static_cast<bool>(_aggroEnd); }

  static void Reflect(Engine::TypeBuilder<Aggro>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  [[nodiscard]] Engine::Transform* Origin() const;
  [[nodiscard]] Engine::Routine EndAggroAfterTimeout();
  void EndAggro();

  bool _playerInSight = false;
  // Empty while no countdown runs; this is what AggroEnding reports.
  Engine::RoutineHandle _aggroEnd;
};

}  // namespace Gameplay::Enemies::NPC
