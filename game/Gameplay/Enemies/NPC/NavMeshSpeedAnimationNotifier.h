#pragma once
// Hands the agent's speed to the animator as "RunningSpeed" (1 = fullSpeed) every frame and tells
// when the creature starts and stops moving.
#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::NPC {

class NavMeshSpeedAnimationNotifier final : public Engine::Behaviour {
public:
  static inline const int RunningSpeed = Engine::Animator::StringToHash("RunningSpeed");

  Engine::Event<> OnMovingStart;
  Engine::Event<> OnMovingEnd;

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Common::DataStructures::NumberVariables::FloatReference fullSpeed;

  [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }
  [[nodiscard]] float PreviosSpeed() const noexcept { return _previousSpeed; }
  [[nodiscard]] bool Running() const noexcept { return _running; }

  static void Reflect(Engine::TypeBuilder<NavMeshSpeedAnimationNotifier>& t);

protected:
  // Every frame while enabled, after the agents have moved.
  void LateUpdate() override;

private:
  float _currentSpeed = 0.0f;
  float _previousSpeed = 0.0f;
  bool _running = false;
};

}  // namespace Gameplay::Enemies::NPC
