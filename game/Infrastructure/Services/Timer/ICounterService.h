#pragma once
// Level-entry counters keyed by a type (exact key, no derived-type matching). The key is a
// template argument (`StartCounter<Merchant>(...)`) or a run-time `KeyType`.
#include "game/Infrastructure/Services/IService.h"
#include "game/Infrastructure/Services/Timer/CounterServiceData.h"
#include "game/Infrastructure/Services/Timer/KeyType.h"

namespace Infrastructure::Services::Timer {

class ICounterService : public virtual IService {
public:
  // Replaces the key's counter: maximum = maxCounts, remaining = maxCounts - startCountsDone.
  virtual void StartCounter(const KeyType& counterType, int maxCounts, CounterEvent countdownEnded,
                            int startCountsDone) = 0;
  // 0 for a key without a counter.
  [[nodiscard]] virtual int GetRemainingCounts(const KeyType& counterType) const = 0;
  // If the key has a counter: one less; reaching exactly 0 raises its event. Further decrements go
  // below 0 without raising anything.
  virtual void DecrementRemainingCounts(const KeyType& counterType) = 0;
  // If the key has a counter: remaining = maximum.
  virtual void RestartCounter(const KeyType& counterType) = 0;
  // True for a key without a counter or with exactly 0 remaining (not below 0).
  [[nodiscard]] virtual bool IsCounterZero(const KeyType& counterType) const = 0;

  template <class T>
  void StartCounter(int maxCounts, CounterEvent countdownEnded, int startCountsDone) {
    StartCounter(KeyType::Of<T>(), maxCounts, std::move(countdownEnded), startCountsDone);
  }
  template <class T>
  [[nodiscard]] int GetRemainingCounts() const {
    return GetRemainingCounts(KeyType::Of<T>());
  }
  template <class T>
  void DecrementRemainingCounts() {
    DecrementRemainingCounts(KeyType::Of<T>());
  }
  template <class T>
  void RestartCounter() {
    RestartCounter(KeyType::Of<T>());
  }
  template <class T>
  [[nodiscard]] bool IsCounterZero() const {
    return IsCounterZero(KeyType::Of<T>());
  }
};

}  // namespace Infrastructure::Services::Timer
