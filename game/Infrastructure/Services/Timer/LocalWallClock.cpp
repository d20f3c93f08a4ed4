/*
 * Turns the system clock into local calendar fields and then into ticks, carrying the sub-second
 * part separately because std::tm holds whole seconds.
 */
#include "game/Infrastructure/Services/Timer/LocalWallClock.h"

#include <chrono>
#include <ctime>

#include "game/Infrastructure/Services/Timer/WallClockTicks.h"

namespace Infrastructure::Services::Timer {

std::uint64_t LocalWallClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto wholeSeconds = floor<seconds>(now);
  const std::time_t utc = system_clock::to_time_t(wholeSeconds);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &utc);
#else
  localtime_r(&utc, &local);
#endif
  // In units of 100 ns: a quarter of a second gives 2,500,000. The floor above keeps this from
  // being negative.
  const auto fraction = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now - wholeSeconds);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1.
  return WallClockTicks::FromDateTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                      static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                                      static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec),
                                      static_cast<std::uint64_t>(fraction.count()));
}

}  // namespace Infrastructure::Services::Timer
