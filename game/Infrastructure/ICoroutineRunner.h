#pragma once
#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"

namespace Infrastructure {

// Runs routines that must outlive scene loads (the bootstrap object survives them).
class ICoroutineRunner {
public:
  virtual ~ICoroutineRunner() = default;
  virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
  virtual void StopCoroutine(Engine::RoutineHandle handle) = 0;
};

}  // namespace Infrastructure
