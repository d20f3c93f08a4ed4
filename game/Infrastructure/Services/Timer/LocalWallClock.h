#pragma once
#include "game/Infrastructure/Services/Timer/IWallClock.h"

namespace Infrastructure::Services::Timer {

// The machine's clock in its local time zone, so a change of time zone or daylight saving moves
// stored start times by the offset (as the stored records always did).
class LocalWallClock final : public IWallClock {
public:
  [[nodiscard]] std::uint64_t NowTicks() const override;
};

}  // namespace Infrastructure::Services::Timer
