/*
 * Counts down per key type and runs a handler on the step that reaches zero; unknown keys read as
 * zero and are otherwise ignored.
 */
#include "game/Infrastructure/Services/Timer/CounterService.h"

namespace Infrastructure::Services::Timer {

// Replaces any counter under the same key. With maxCounts 5 and startCountsDone 2, 3 counts
// remain, but a restart goes back to 5.
void CounterService::StartCounter(const KeyType& counterType, int maxCounts, CounterEvent countdownEnded,
                                  int startCountsDone) {
  _counters[counterType.Id()] = CounterServiceData{maxCounts - startCountsDone, maxCounts, std::move(countdownEnded)};
}

int CounterService::GetRemainingCounts(const KeyType& counterType) const {
  auto it = _counters.find(counterType.Id());
  return it == _counters.end() ? 0 : it->second.RemainingCounts;
}

// Only the step from 1 to 0 fires the event; a further call goes to -1 silently.
void CounterService::DecrementRemainingCounts(const KeyType& counterType) {
  auto it = _counters.find(counterType.Id());
  if (it == _counters.end()) return;
  if (--it->second.RemainingCounts != 0 || !it->second.CountdownEnded) return;
  // A copy: the handler may restart this very counter and replace the stored event.
  CounterEvent countdownEnded = it->second.CountdownEnded;
  // Runs last, because the handler may change the map and invalidate the iterator.
  countdownEnded();
}

void CounterService::RestartCounter(const KeyType& counterType) {
  auto it = _counters.find(counterType.Id());
  if (it != _counters.end()) it->second.RemainingCounts = it->second.MAXCounts;
}

bool CounterService::IsCounterZero(const KeyType& counterType) const {
  auto it = _counters.find(counterType.Id());
  return it == _counters.end() || it->second.RemainingCounts == 0;
}

}  // namespace Infrastructure::Services::Timer
