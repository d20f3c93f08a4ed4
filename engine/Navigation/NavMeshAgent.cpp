/*
 * Connects an agent component to the navigation service through a handle that is held while the
 * agent is enabled. OnEnable acquires the service and registers the agent; OnDisable removes it
 * and clears the handle. The calls in between forward to the service when both are set. Otherwise
 * they answer with a neutral value, or log an error and return false where the caller asked for a
 * move.
 */
#include "engine/Navigation/NavMeshAgent.h"

#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavigationService.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!_service || !_handle) {
    Log::Error("SetDestination on NavMeshAgent " + gameObject()->name() + ", which is disabled; enable it first");
    return false;
  }
  return _service->SetDestination(_handle, target);
}

// While disabled the service no longer holds this agent, so clearing the kept flag here is what
// stops re-enabling from resuming the walk.
void NavMeshAgent::ResetPath() {
  if (_service && _handle)
    _service->ResetPath(_handle);
  else
    _hasPath = false;
}

// The flag survives disabling, so the mesh test makes a disabled agent report no path.
bool NavMeshAgent::hasPath() const noexcept {
  return _hasPath && isOnNavMesh();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return _service && _handle ? _service->PathStatus(_handle) : NavMeshPathStatus::PathInvalid;
}

float NavMeshAgent::remainingDistance() const {
  return _service && _handle ? _service->RemainingDistance(_handle) : std::numeric_limits<float>::infinity();
}

glm::vec3 NavMeshAgent::velocity() const {
  return _service && _handle ? _service->Velocity(_handle) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(glm::vec3 value) {
  if (_service && _handle) _service->SetVelocity(_handle, value);
}

glm::vec3 NavMeshAgent::nextPosition() const {
  if (_service && _handle) return _service->NextPosition(_handle);
  // Undoes the base offset: a transform at height 1.5 with an offset of 0.5 gives 1.0.
  return transform()->position() - glm::vec3(0.0f, baseOffset, 0.0f);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!_service || !_handle) {
    Log::Error("Warp on NavMeshAgent " + gameObject()->name() + ", which is disabled; enable it first");
    return false;
  }
  return _service->Warp(_handle, position);
}

bool NavMeshAgent::isOnNavMesh() const {
  return _service && _handle && _service->IsOnNavMesh(_handle);
}

void NavMeshAgent::OnEnable() {
  World* world = World::Current();
  if (!world) return;
  // OnDisable keeps the service pointer, so a re-enabled agent rejoins the same service.
  if (!_service) _service = NavigationService::Acquire(*world);
  _handle = _service->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (_service && _handle) _service->RemoveAgent(_handle);
  // An empty handle sends later calls down their disabled branch.
  _handle = {};
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Base<Behaviour>()
      .Field("speed", &NavMeshAgent::speed)
      .NonNegative()
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .NonNegative()
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .NonNegative()
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("radius", &NavMeshAgent::radius)
      .NonNegative()
      .Field("height", &NavMeshAgent::height)
      .NonNegative()
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("SetIsStopped", &NavMeshAgent::SetIsStopped);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::NavMeshAgent, "NavMeshAgent")
