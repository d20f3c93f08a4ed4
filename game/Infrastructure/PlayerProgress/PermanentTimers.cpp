/*
 * Maps a dino farm's building type to its start-time field. Both index operators go through
 * StartTimeOf, so reads and writes pick the same field and reject the same types.
 */
#include "game/Infrastructure/PlayerProgress/PermanentTimers.h"

#include <stdexcept>
#include <string>

namespace Infrastructure::PlayerProgress {

namespace {

using Common::ConstantsAndEnums::Enums::BuildingType;

// The returned reference takes its constness from Record, which lets one switch serve both the
// writable and the const operator.
template <class Record>
auto& StartTimeOf(Record& record, BuildingType timerType) {
  switch (timerType) {
    case BuildingType::DinoFarmTriceratops:
      return record.farmFeed0StartTime;
    case BuildingType::DinoFarmTRex:
      return record.farmFeed1StartTime;
    case BuildingType::DinoFarmPteranodon:
      return record.farmFeed2StartTime;
    case BuildingType::DinoFarmX:
      return record.farmFeed3StartTime;
    default:
      break;
  }
  throw std::invalid_argument("Unknown permanent timer type: " + Engine::EnumToString(timerType));
}

}  // namespace

std::uint64_t& PermanentTimers::operator[](BuildingType timerType) {
  return StartTimeOf(*this, timerType);
}

std::uint64_t PermanentTimers::operator[](BuildingType timerType) const {
  return StartTimeOf(*this, timerType);
}

}  // namespace Infrastructure::PlayerProgress
