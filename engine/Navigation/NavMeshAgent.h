#pragma once
// A character that walks the navigation mesh, on DetourCrowd. It joins the world's crowd when
// enabled and leaves it when disabled, keeping its destination, so re-enabling resumes the walk.
// Each frame (after Update) the navigation service moves its transform: the transform sits
// `baseOffset` above the agent's point on the mesh, and turns towards the movement at
// `angularSpeed`. Paths are found at once when a destination is set, so pathPending is always
// false. Moving the transform from game code teleports the agent there (it keeps its path).
//
// Added on top of DetourCrowd here: the stopping distance (with braking to stop there), the
// arrival test, the remaining distance along the path, the stopped flag, and Warp.
#include <memory>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Navigation/NavMeshTypes.h"

namespace Engine {

class NavigationService;

class NavMeshAgent final : public Behaviour {
public:
  // Steering
  float speed = 3.5f;             // m/s along the path
  float angularSpeed = 120.0f;    // degrees/s
  float acceleration = 8.0f;      // m/s², also the braking rate
  float stoppingDistance = 0.0f;  // m along the path; the agent comes to rest this close
  bool autoBraking = true;        // slow down so as to stop at the stopping distance
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Medium;
  int areaMask = -1;  // areas the agent may walk (bit per area)
  // Body
  float radius = 0.5f;      // m, for avoidance between agents
  float height = 2.0f;      // m
  float baseOffset = 0.0f;  // m from the mesh up to the transform
  bool updatePosition = true;
  bool updateRotation = true;

  // Path. SetDestination snaps the target onto the mesh and plans at once; false when the agent
  // is not on the mesh or the target is nowhere near it. An unreachable target gives a partial
  // path to the nearest reachable point.
  bool SetDestination(glm::vec3 target);
  [[nodiscard]] glm::vec3 destination() const noexcept { return _destination; }
  void ResetPath();
  [[nodiscard]] bool hasPath() const noexcept;
  [[nodiscard]] bool pathPending() const noexcept { return false; }
  [[nodiscard]] NavMeshPathStatus pathStatus() const;
  // Distance along the path to its end; 0 without a path, infinity off the mesh.
  [[nodiscard]] float remainingDistance() const;
  // A stopped agent keeps its path and brakes to a halt; clearing the flag walks on.
  [[nodiscard]] bool isStopped() const noexcept { return _isStopped; }
  void SetIsStopped(bool stopped) { _isStopped = stopped; }

  // Motion
  [[nodiscard]] glm::vec3 velocity() const;
  // Replaces the current velocity; steering and acceleration take over from it next frame.
  void SetVelocity(glm::vec3 velocity);
  // The simulated position on the mesh (what the transform follows when updatePosition is set).
  [[nodiscard]] glm::vec3 nextPosition() const;
  // Moves the agent to `position` (a point on the mesh, base offset not included) and clears
  // its path. False when no mesh is near: the agent is then off the mesh where it was put.
  bool Warp(glm::vec3 position);
  [[nodiscard]] bool isOnNavMesh() const;

  static void Reflect(TypeBuilder<NavMeshAgent>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavigationService;
  std::shared_ptr<NavigationService> _service;
  NavHandle _handle;
  glm::vec3 _destination{0.0f};
  bool _hasPath = false;  // wanted path; kept while disabled so that enabling resumes it
  bool _isStopped = false;
};

}  // namespace Engine
