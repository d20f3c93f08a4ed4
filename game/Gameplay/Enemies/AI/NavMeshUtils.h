#pragma once
// Shared agent routines of the creatures' movement behaviours.
#include "engine/Core/Routine.h"

namespace Engine {
class NavMeshAgent;
}

namespace Gameplay::Enemies::AI {

class NavMeshUtils {
public:
  // Brakes the agent hard and forgets its path: waits the braking time at the agent's own
  // acceleration (one frame when that is under 0.05 s or not a number), zeroes the velocity, marks
  // the agent stopped and clears its path, then waits one more frame. Run it on the caller's
  // behaviour; an agent destroyed meanwhile ends it quietly.
  [[nodiscard]] static Engine::Routine SlowStopAndResetPath(Engine::NavMeshAgent& agent);
  // Whether the agent stands on the navigation mesh; the first time it does not, an error names
  // its object (the creature then stays where it is).
  static bool OnMeshOrReport(const Engine::NavMeshAgent& agent, bool& reported);
  // The braking time v / a, as waited above.
  [[nodiscard]] static float BrakingTime(float speed, float acceleration) noexcept;
};

}  // namespace Gameplay::Enemies::AI
