#include "game/Gameplay/Enemies/AI/NavMeshUtils.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Navigation/NavMeshAgent.h"

namespace Gameplay::Enemies::AI {

bool NavMeshUtils::OnMeshOrReport(const Engine::NavMeshAgent& agent, bool& reported) {
  if (agent.isOnNavMesh()) return true;
  if (!reported)
    Engine::Log::Error("'" + agent.gameObject()->name() + "' is off the navigation mesh; it stays where it is");
  reported = true;
  return false;
}

float NavMeshUtils::BrakingTime(float speed, float acceleration) noexcept {
  return speed / acceleration;
}

Engine::Routine NavMeshUtils::SlowStopAndResetPath(Engine::NavMeshAgent& target) {
  const Engine::Ref<Engine::NavMeshAgent> agent(&target);
  const float speed = glm::length(target.velocity());
  const float acceleration = target.acceleration;
  target.acceleration = 1000.0f;
  const float t = BrakingTime(speed, acceleration);
  if (std::isfinite(t) && t >= 0.05f)
    co_await Engine::WaitForSeconds(t);
  else
    co_await Engine::NextFrame();
  if (!agent) co_return;
  agent->SetVelocity(glm::vec3(0.0f));
  agent->acceleration = acceleration;
  if (agent->enabled()) {
    agent->SetIsStopped(true);
    if (agent->hasPath()) agent->ResetPath();
  }
  co_await Engine::NextFrame();
}

}  // namespace Gameplay::Enemies::AI
