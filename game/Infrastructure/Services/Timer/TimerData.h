#pragma once
#include <functional>

namespace Infrastructure::Services::Timer {

// Called when a timer runs out; may be empty.
using TimerEvent = std::function<void()>;

// One per timer key.
struct TimerData {
  float TimeRemaining = 0.0f;  // seconds left
  float MAXTime = 0.0f;        // seconds it was started with, plus every AddTimer increase
  TimerEvent EndEvent;
};

}  // namespace Infrastructure::Services::Timer
