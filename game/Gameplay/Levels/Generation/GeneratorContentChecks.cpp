// Content rules of the generated locations, run with `chopsaurus validate-content` and before
// every `play`: every generator data asset can lay out a floor and a grid that holds one load's
// props, enemies and waypoints, for a location with an upgrade track of its own.
#include <stdexcept>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Gameplay::Levels::Generation {
namespace {

void CheckGeneratorData(const Infrastructure::AssetManagement::ContentWalk& walk,
                        std::vector<Engine::ContentError>& faults) {
  for (auto* data : walk.All<LevelGeneratorData>()) {
    const std::string file = walk.database().PathOf(*data) + ".json";
    try {
      (void)LevelGenerator::LocationTrack(data->levelName);
    } catch (const std::invalid_argument&) {
      faults.push_back({file, "levelName",
                        Engine::EnumToString(data->levelName) + " is not a generated location (Forest or Mountains)"});
    }
    for (const auto& fault : data->Faults()) faults.push_back({file, fault.field, fault.message});
  }
}

const bool kGeneratorChecksRegistered = [] {
  Infrastructure::AssetManagement::RegisterGameContentCheck(CheckGeneratorData);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Levels::Generation
