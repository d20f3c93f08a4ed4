#pragma once
// The local wall clock in WallClockTicks, behind an interface so tests can set the time.
#include <cstdint>

namespace Infrastructure::Services::Timer {

class IWallClock {
public:
  virtual ~IWallClock() = default;
  [[nodiscard]] virtual std::uint64_t NowTicks() const = 0;
};

}  // namespace Infrastructure::Services::Timer
