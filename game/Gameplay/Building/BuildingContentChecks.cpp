// Content rules of construction sites, run with `chopsaurus validate-content` and before every
// `play`: a site has a visual for every stage and the finished building, and asks only for kinds
// the player's constructer can throw.
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Validate.h"
#include "engine/Core/GameObject.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Infrastructure/AssetManagement/ContentFaultPath.h"

namespace Gameplay::Building {
namespace {

void CheckSites(Engine::AssetDatabase& db, std::vector<Engine::ContentError>& faults) {
  for (Engine::GameObject* root : db.LoadAllFolder<Engine::GameObject>(""))
    for (auto* site : root->GetComponentsInChildren<BuildingConstruction>(true))
      for (std::string& message : site->ConfigurationFaults())
        faults.push_back({db.PathOf(*root) + ".json",
                          Infrastructure::AssetManagement::ComponentFieldPath(*site, "BuildingConstruction",
                                                                              "upgradesStagesBalance"),
                          std::move(message)});
}

const bool kBuildingChecksRegistered = [] {
  Engine::RegisterContentCheck(CheckSites);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Building
