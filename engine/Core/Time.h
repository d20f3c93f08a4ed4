#pragma once
// Frame time of the current world. Scaled time stands still while the time scale is 0.
#include <cstdint>

namespace Engine {

struct TimeState {
  float deltaTime = 0.0f;  // scaled; the fixed delta inside fixed steps
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // at most this much scaled time is simulated per frame
  float timeScale = 1.0f;
  double time = 0.0;       // scaled seconds since start, at this frame
  double fixedTime = 0.0;  // scaled seconds since start, at the latest fixed step
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  float fixedAccumulator = 0.0f;
};

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since start; inside a fixed step (FixedUpdate, contacts, routines waiting for
  // the fixed step) the step's own time, which is fixedTime().
  static float time();
  // Time of the latest fixed step; trails time() by less than one fixed step outside them.
  static float fixedTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static std::int64_t frameCount();
};

struct Application {
  // Requested frames per second (-1: platform default). Headless runs step with their own delta.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
