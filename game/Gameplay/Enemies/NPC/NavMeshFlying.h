#pragma once
// Creatures that lift off while they move: the agent's base offset climbs to flyingAltitude when
// the creature starts moving and comes back down when it stops (or when flight is forbidden).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Engine {
class NavMeshAgent;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::NPC {

class NavMeshSpeedAnimationNotifier;

class NavMeshFlying final : public Engine::Behaviour {
public:
  Common::DataStructures::NumberVariables::NumericReference flyingAltitude;
  Common::DataStructures::NumberVariables::NumericReference upSpeed;
  Common::DataStructures::NumberVariables::NumericReference downSpeed;

  void OnStartMoving();
  void OnEndMoving();
  void OnEndMovingForce();
  void SetCanFly(bool value);
  void SetAltitude(float value) { flyingAltitude.SetValue(value); }
  void SetUpSpeed(float value) { upSpeed.SetValue(value); }
  void SetDownSpeed(float value) { downSpeed.SetValue(value); }
  // Writes the configured values of creation back, after `delay` seconds (at once when not above 0).
  void ResetParameters(float delay);
  [[nodiscard]] bool Flying() const noexcept { return _flying; }
  [[nodiscard]] bool CanFly() const noexcept { return _canFly; }

  static void Reflect(Engine::TypeBuilder<NavMeshFlying>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void StartRoutine(Engine::Routine routine);
  [[nodiscard]] Engine::Routine MoveUp();
  [[nodiscard]] Engine::Routine MoveDown();
  [[nodiscard]] Engine::Routine ResetAfter(float delay);
  void Reset();
  [[nodiscard]] float Current() const;

  Engine::Ref<Engine::NavMeshAgent> _agent;
  Engine::Ref<NavMeshSpeedAnimationNotifier> _animationNotifier;
  float _baseOffset = 0.0f;
  Engine::RoutineHandle _routine;
  Engine::RoutineHandle _routineResetting;
  float _baseAltitude = 0.0f;
  float _baseUpSpeed = 0.0f;
  float _baseDownSpeed = 0.0f;
  bool _canFly = true;
  bool _flying = false;
  Engine::Subscription _start;
  Engine::Subscription _end;
};

}  // namespace Gameplay::Enemies::NPC
