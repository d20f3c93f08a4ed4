/*
 * Converts a calendar date and time of day to ticks by counting whole days first.
 */
#include "game/Infrastructure/Services/Timer/WallClockTicks.h"

#include <chrono>

namespace Infrastructure::Services::Timer::WallClockTicks {

std::uint64_t FromDateTime(int year, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second,
                           std::uint64_t ticks) {
  using namespace std::chrono;
  constexpr sys_days firstDay = std::chrono::year{1} / January / 1;
  const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
  // The date must be valid and not before year 1, or the unsigned cast wraps. 0001-01-02 00:00:01
  // gives 1 day, 86,401 seconds, 864,010,000,000 ticks.
  const auto days = static_cast<std::uint64_t>((date - firstDay).count());
  const std::uint64_t seconds = days * 86'400ull + hour * 3'600ull + minute * 60ull + second;
  return seconds * TicksPerSecond + ticks;
}

}  // namespace Infrastructure::Services::Timer::WallClockTicks
