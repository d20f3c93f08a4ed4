/*
 * Holds named countdowns in memory, keyed by type, behind the counter interface. StartCounter
 * creates or replaces an entry, which the other methods then look up by the same key.
 */
#pragma once
#include <typeindex>
#include <unordered_map>

#include "game/Infrastructure/Services/Timer/ICounterService.h"

namespace Infrastructure::Services::Timer {

class CounterService final : public ICounterService {
public:
  // The generic forms of the interface, hidden otherwise by the overrides below.
  using ICounterService::DecrementRemainingCounts;
  using ICounterService::GetRemainingCounts;
  using ICounterService::IsCounterZero;
  using ICounterService::RestartCounter;
  using ICounterService::StartCounter;

  void StartCounter(const KeyType& counterType, int maxCounts, CounterEvent countdownEnded,
                    int startCountsDone) override;
  [[nodiscard]] int GetRemainingCounts(const KeyType& counterType) const override;
  void DecrementRemainingCounts(const KeyType& counterType) override;
  void RestartCounter(const KeyType& counterType) override;
  [[nodiscard]] bool IsCounterZero(const KeyType& counterType) const override;

private:
  // An entry stays after its count reaches zero, so RestartCounter can refill it with the same
  // handler; no method removes one.
  std::unordered_map<std::type_index, CounterServiceData> _counters;
};

}  // namespace Infrastructure::Services::Timer
