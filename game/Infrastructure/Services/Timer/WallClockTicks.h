#pragma once
// Wall-clock instants as unsigned 64-bit counts of 100-nanosecond ticks since 0001-01-01 00:00
// (proleptic Gregorian calendar, no time zone of its own). This is the format of the stored
// dino-farm feeding start times, so it may not change.
#include <cstdint>

namespace Infrastructure::Services::Timer::WallClockTicks {

inline constexpr std::uint64_t TicksPerSecond = 10'000'000;

// The ticks of a calendar date and time of day; `ticks` adds the sub-second part.
[[nodiscard]] std::uint64_t FromDateTime(int year, unsigned month, unsigned day, unsigned hour = 0, unsigned minute = 0,
                                         unsigned second = 0, std::uint64_t ticks = 0);

// Whole seconds from `start` to `now`, fraction dropped. The subtraction wraps as unsigned: a
// start later than now gives a huge elapsed time (so a timer started "in the future" is over).
[[nodiscard]] constexpr std::uint64_t ElapsedWholeSeconds(std::uint64_t start, std::uint64_t now) noexcept {
  return (now - start) / TicksPerSecond;
}

}  // namespace Infrastructure::Services::Timer::WallClockTicks
