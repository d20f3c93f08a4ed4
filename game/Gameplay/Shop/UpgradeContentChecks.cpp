// Content rules of the upgrade tracks the loader cannot know: every track has one WorldLevel with
// a variable, every upgrade item raises the same variable its track's WorldLevel mirrors into,
// every stage balance can be priced, and every price lists only kinds the player holds (run by
// `chopsaurus validate-content` and before `play`).
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Shop/StagePrice.h"
#include "game/Gameplay/Shop/UpgradeItem.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Gameplay::Shop {
namespace {

using Common::ConstantsAndEnums::LevelType;

// Where the bootstrap loads the world levels from.
constexpr std::string_view WorldLevelsFolder = "Assets/Resources/Data/Runtime";

// A price can only take the six kinds the player holds; anything else would be spent from nowhere.
template <class Fault>
void CheckKinds(const Engine::Object& asset, const std::vector<Common::ConstantsAndEnums::PickupType>& kinds,
                Fault& fault) {
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (Gathering::Resources::GetIndex(kinds[i]) < 0)
      fault(asset, fmt::format("resourceTypes[{}]", i),
            fmt::format("{} cannot be paid: prices take Wood, Rock, Bone, Skull, Gem or DinoEgg",
                        Engine::EnumToString(kinds[i])));
}

void CheckUpgrades(const Infrastructure::AssetManagement::ContentWalk& walk,
                   std::vector<Engine::ContentError>& faults) {
  Engine::AssetDatabase& db = walk.database();
  auto fault = [&](const Engine::Object& asset, std::string path, std::string message) {
    faults.push_back({db.PathOf(asset) + ".json", std::move(path), std::move(message)});
  };

  const auto worldLevels = db.LoadAllFolder<WorldLevel>(WorldLevelsFolder);
  // The world levels exist only if some are configured: a content tree without tracks is a test tree.
  std::map<LevelType, WorldLevel*> byType;
  for (WorldLevel* worldLevel : worldLevels) {
    if (!worldLevel->level) fault(*worldLevel, "level", "names no variable: the track's level cannot be mirrored");
    if (!byType.emplace(worldLevel->type, worldLevel).second)
      fault(*worldLevel, "type",
            fmt::format("track {} already has the world level {}", Engine::EnumToString(worldLevel->type),
                        db.PathOf(*byType[worldLevel->type])));
  }
  if (!worldLevels.empty()) {
    for (const auto& entry : Engine::EnumNames<LevelType>::entries)
      if (!byType.contains(entry.value))
        faults.push_back({std::string(WorldLevelsFolder.substr(WorldLevelsFolder.find("Data/"))), "",
                          fmt::format("no WorldLevel for the track {}", entry.name)});
  }

  for (UpgradesStagesBalance* balance : walk.All<UpgradesStagesBalance>()) {
    for (const std::string& problem : balance->ConfigurationFaults()) fault(*balance, "", problem);
    if (balance->UseFormulas()) CheckKinds(*balance, balance->resourceTypes, fault);
  }
  for (StagePrice* price : walk.All<StagePrice>()) CheckKinds(*price, price->resourceTypes, fault);

  for (ShopItem* item : walk.All<ShopItem>()) {
    if (!item->priceBalances) fault(*item, "priceBalances", "names no stage balance: the item has no price");
    auto* upgrade = dynamic_cast<UpgradeItem*>(item);
    if (!upgrade) continue;
    if (!upgrade->currentLevel) {
      fault(*item, "currentLevel", "names no variable: the track's mirror would not be raised");
      continue;
    }
    auto it = byType.find(upgrade->upgradeType);
    if (it != byType.end() && it->second->level && it->second->level.Get() != upgrade->currentLevel.Get())
      fault(*item, "currentLevel",
            fmt::format("is not the variable of the {} world level ({}): a purchase would not reach formulas",
                        Engine::EnumToString(upgrade->upgradeType), db.PathOf(*it->second)));
  }
}

const bool kUpgradeChecksRegistered = [] {
  Infrastructure::AssetManagement::RegisterGameContentCheck(CheckUpgrades);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Shop
