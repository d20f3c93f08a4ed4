/*
 * Turns the agent's velocity into a share of fullSpeed once a frame, raises an event on each
 * change between standing and moving, and passes the share to the animator.
 */
#include "game/Gameplay/Enemies/NPC/NavMeshSpeedAnimationNotifier.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::NPC {

void NavMeshSpeedAnimationNotifier::LateUpdate() {
  _previousSpeed = _currentSpeed;
  const float full = fullSpeed.Value();
  // With fullSpeed 4 and a velocity of length 2 the result is 0.5. A missing agent or a fullSpeed
  // not above 0 counts as standing, which also avoids dividing by zero.
  _currentSpeed = navMeshAgent && full > 0.0f ? glm::length(navMeshAgent->velocity()) / full : 0.0f;
  if (_currentSpeed > 0.0f && _previousSpeed == 0.0f) {
    // Listeners already see the new CurrentSpeed() here, while Running() changes only after they
    // have returned.
    OnMovingStart.Invoke();
    _running = true;
  } else if (_currentSpeed == 0.0f && _previousSpeed > 0.0f) {
    OnMovingEnd.Invoke();
    _running = false;
  }
  if (animator) animator->SetFloat(RunningSpeed, _currentSpeed);
}

void NavMeshSpeedAnimationNotifier::Reflect(Engine::TypeBuilder<NavMeshSpeedAnimationNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("animator", &NavMeshSpeedAnimationNotifier::animator)
      .Field("navMeshAgent", &NavMeshSpeedAnimationNotifier::navMeshAgent)
      .Field("fullSpeed", &NavMeshSpeedAnimationNotifier::fullSpeed);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NavMeshSpeedAnimationNotifier, "NavMeshSpeedAnimationNotifier")
