#pragma once
// Start times of the four dino-farm feeding timers, saved as one record under "PermanentTimers".
// A start time is a count of 100-nanosecond ticks of the local wall clock since the first day of
// year 1, the clock the timer service compares with; 0 means never started.
#include <cstdint>

#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Infrastructure::PlayerProgress {

struct PermanentTimers {
  std::uint64_t farmFeed0StartTime = 0;  // DinoFarmTriceratops
  std::uint64_t farmFeed1StartTime = 0;  // DinoFarmTRex
  std::uint64_t farmFeed2StartTime = 0;  // DinoFarmPteranodon
  std::uint64_t farmFeed3StartTime = 0;  // DinoFarmX

  // The start time of a dino farm. Any other building type throws std::invalid_argument
  // "Unknown permanent timer type: <type name>" (a programming error nothing catches).
  [[nodiscard]] std::uint64_t& operator[](Common::ConstantsAndEnums::Enums::BuildingType timerType);
  [[nodiscard]] std::uint64_t operator[](Common::ConstantsAndEnums::Enums::BuildingType timerType) const;

  friend bool operator==(const PermanentTimers&, const PermanentTimers&) = default;

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("farmFeed0StartTime", &PermanentTimers::farmFeed0StartTime);
    visit("farmFeed1StartTime", &PermanentTimers::farmFeed1StartTime);
    visit("farmFeed2StartTime", &PermanentTimers::farmFeed2StartTime);
    visit("farmFeed3StartTime", &PermanentTimers::farmFeed3StartTime);
  }
};

}  // namespace Infrastructure::PlayerProgress
