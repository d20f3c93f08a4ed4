// Content rules of construction sites, run with `chopsaurus validate-content` and before every
// `play`: a site has a visual for every stage and the finished building, and asks only for kinds
// the player's constructer can throw.
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Infrastructure/AssetManagement/ContentFaultPath.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Gameplay::Building {
namespace {

void CheckSites(const Infrastructure::AssetManagement::ContentWalk& walk, std::vector<Engine::ContentError>& faults) {
  const auto sites = walk.Matches<BuildingConstruction>();
  for (std::size_t t = 0; t < walk.Templates().size(); ++t)
    for (auto* site : walk.InTemplate<BuildingConstruction>(t, sites))
      for (std::string& message : site->ConfigurationFaults())
        faults.push_back({walk.database().PathOf(*walk.Templates()[t]) + ".json",
                          Infrastructure::AssetManagement::ComponentFieldPath(*site, "BuildingConstruction",
                                                                              "upgradesStagesBalance"),
                          std::move(message)});
}

const bool kBuildingChecksRegistered = [] {
  Infrastructure::AssetManagement::RegisterGameContentCheck(CheckSites);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Building
