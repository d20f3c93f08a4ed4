/*
 * Answers time queries from the TimeState of whichever world is current, looked up afresh on each
 * call. World::Step advances that state; here only the time scale is written. Without a world,
 * times come from a static fallback state.
 */
#include "engine/Core/Time.h"

#include "engine/Core/World.h"

namespace Engine {
namespace {
TimeState& State() {
  static TimeState detached;  // read when no world exists (tools, static setup)
  World* world = World::Current();
  return world ? world->time() : detached;
}
}  // namespace

float Time::deltaTime() {
  return State().deltaTime;
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return State().fixedDeltaTime;
}
float Time::timeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0, so scaled time can stop but not run backwards.
  State().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
  const TimeState& state = State();
  return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
}
float Time::fixedTime() {
  return static_cast<float>(State().fixedTime);
}
float Time::unscaledTime() {
  return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(State().realtimeSinceStartup);
}
std::int64_t Time::frameCount() {
  return State().frameCount;
}

int Application::targetFrameRate() {
  World* world = World::Current();
  // Without a world this reports -1, the platform default, and SetTargetFrameRate does nothing.
  return world ? world->targetFrameRate() : -1;
}
void Application::SetTargetFrameRate(int fps) {
  if (World* world = World::Current()) world->SetTargetFrameRate(fps);
}

}  // namespace Engine
