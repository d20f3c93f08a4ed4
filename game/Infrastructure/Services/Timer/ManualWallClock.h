#pragma once
// A wall clock that shows what it was set to: for tests and headless runs that simulate closing
// the game for a while.
#include "game/Infrastructure/Services/Timer/IWallClock.h"
#include "game/Infrastructure/Services/Timer/WallClockTicks.h"

namespace Infrastructure::Services::Timer {

class ManualWallClock final : public IWallClock {
public:
  explicit ManualWallClock(std::uint64_t nowTicks = 0) noexcept : _nowTicks(nowTicks) {}

  [[nodiscard]] std::uint64_t NowTicks() const override { return _nowTicks; }
  void SetNowTicks(std::uint64_t ticks) noexcept { _nowTicks = ticks; }
  void AdvanceSeconds(std::uint64_t seconds) noexcept { _nowTicks += seconds * WallClockTicks::TicksPerSecond; }

private:
  std::uint64_t _nowTicks;
};

}  // namespace Infrastructure::Services::Timer
