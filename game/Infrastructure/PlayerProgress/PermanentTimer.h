#pragma once
// Reads and writes one dino farm's feeding start time in the saved PermanentTimers record. Every
// call loads the record afresh, so two callers never share a stale copy.
#include <cstdint>

#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Infrastructure/PlayerProgress/PermanentTimers.h"

namespace Infrastructure::PlayerProgress {

class ILoadSaveSerice;
class ISaveLoadService;

class PermanentTimer {
public:
  PermanentTimer() = delete;

  // The saved start time (0 when never set). A building type that is not a dino farm throws
  // std::invalid_argument "Unknown permanent timer type: <type name>".
  [[nodiscard]] static std::uint64_t LoadStartTime(Common::ConstantsAndEnums::Enums::BuildingType timerType,
                                                   ILoadSaveSerice& loadService);
  // Loads the record, replaces this farm's start time and saves the record; the other three
  // start times stay as stored. Throws like LoadStartTime, before anything is written.
  static void SaveStartTime(Common::ConstantsAndEnums::Enums::BuildingType timerType, std::uint64_t startTime,
                            ISaveLoadService& saveLoadService);
};

}  // namespace Infrastructure::PlayerProgress
