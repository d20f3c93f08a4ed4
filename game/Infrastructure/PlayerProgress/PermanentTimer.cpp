/*
 * Reaches one farm's start time by way of the whole saved record, leaving the choice of field to
 * the record's index operator.
 */
#include "game/Infrastructure/PlayerProgress/PermanentTimer.h"

#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"

namespace Infrastructure::PlayerProgress {

std::uint64_t PermanentTimer::LoadStartTime(Common::ConstantsAndEnums::Enums::BuildingType timerType,
                                            ILoadSaveSerice& loadService) {
  return loadService.LoadPermanentTimers()[timerType];
}

void PermanentTimer::SaveStartTime(Common::ConstantsAndEnums::Enums::BuildingType timerType, std::uint64_t startTime,
                                   ISaveLoadService& saveLoadService) {
  // A save replaces the whole record, so the stored one is loaded first; starting from an empty
  // one would reset the other farms to 0.
  PermanentTimers timers = saveLoadService.LoadPermanentTimers();
  timers[timerType] = startTime;
  saveLoadService.SavePermanentTimers(timers);
}

}  // namespace Infrastructure::PlayerProgress
