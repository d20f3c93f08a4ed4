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

namespace {

// The brake: everything but the waits, so the routine itself stays a plain sequence of waits.
float StartBraking(Engine::NavMeshAgent& agent, float& acceleration) {
  acceleration = agent.acceleration;
  const float speed = glm::length(agent.velocity());
  agent.acceleration = 1000.0f;
  return NavMeshUtils::BrakingTime(speed, acceleration);
}

void FinishBraking(Engine::NavMeshAgent* agent, float acceleration) {
  if (!agent) return;
  agent->SetVelocity(glm::vec3(0.0f));
  agent->acceleration = acceleration;
  if (agent->enabled()) {
    agent->SetIsStopped(true);
    if (agent->hasPath()) agent->ResetPath();
  }
}

Engine::Routine Brake(Engine::Ref<Engine::NavMeshAgent> agent) {
  float acceleration = 0.0f;
  const float t = StartBraking(*agent, acceleration);
  // A wait of seconds lasts at least one frame, so zero stands for "one frame".
  co_await Engine::WaitForSeconds(std::isfinite(t) && t >= 0.05f ? t : 0.0f);
  FinishBraking(agent.Get(), acceleration);
  co_await Engine::NextFrame();
}

}  // namespace

Engine::Routine NavMeshUtils::SlowStopAndResetPath(Engine::NavMeshAgent& agent) {
  return Brake(Engine::Ref<Engine::NavMeshAgent>(&agent));
}

}  // namespace Gameplay::Enemies::AI
