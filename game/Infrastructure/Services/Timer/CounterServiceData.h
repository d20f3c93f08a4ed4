#pragma once
#include <functional>

namespace Infrastructure::Services::Timer {

// Called when a counter reaches exactly zero; may be empty.
using CounterEvent = std::function<void()>;

// One per counter key; counts level entries down.
struct CounterServiceData {
  int RemainingCounts = 0;  // may go below 0 after it reached zero
  int MAXCounts = 0;
  CounterEvent CountdownEnded;
};

}  // namespace Infrastructure::Services::Timer
