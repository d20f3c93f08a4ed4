// The key registry: the exact text of every key, since a key that differs by one character loses
// the player's progress without any error.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

namespace {

using namespace Infrastructure::PlayerProgress;
using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;

// Pins the text of each storage key by comparing what the registry makes with a literal written
// out by hand. The tests group keys by how they are built: fixed texts, enumeration names joined
// to a prefix or suffix, integer values of enumerations, and free texts. Each test fills a table
// of pairs and runs one loop over it, so a new key needs one more row in the matching group. The
// literals must not be derived from the registry, or a changed key would change both sides and
// pass.
struct KeyCase {
  std::string made;
  const char* expected;
};

TEST(PrefsKeysTest, FixedKeys) {
  // The save service repeats five of these names as its own constants, so both spellings are
  // listed and must give the same text. The current and the legacy resource keys must stay
  // different, since they hold separate records: "PlayerResourcesNew" and "PlayerResources".
  const std::vector<KeyCase> cases = {
      {std::string(PrefsKeys::PlayerResources), "PlayerResourcesNew"},
      {std::string(PrefsKeys::PlayerResourcesLegacy), "PlayerResources"},
      {std::string(PrefsKeys::WorldTriggers), "WorldTriggers"},
      {std::string(PrefsKeys::UpgradeLevels), "UpgradeLevels"},
      {std::string(PrefsKeys::PermanentTimers), "PermanentTimers"},
      {std::string(SaveLoadService::PlayerResourcesKey), "PlayerResourcesNew"},
      {std::string(SaveLoadService::PlayerResourcesLegacyKey), "PlayerResources"},
      {std::string(SaveLoadService::WorldTriggers), "WorldTriggers"},
      {std::string(SaveLoadService::UpgradeLevels), "UpgradeLevels"},
      {std::string(SaveLoadService::PermanentTimers), "PermanentTimers"},
      {std::string(PrefsKeys::PlayerLevel), "Level"},
      {std::string(PrefsKeys::CurrentLevelNumber), "CurrentLevelNumber"},
      {std::string(PrefsKeys::AllLevelsCompleted), "AllLevelsCompleted"},
      {std::string(PrefsKeys::Vibration), "Vibration"},
      {std::string(PrefsKeys::DinoEggTakenOrder), "DinoEggTakenOrder"},
      {std::string(PrefsKeys::AnalyticsLevelIncrementalNumber), "Analytics_LevelIncrementalNumber"},
      {std::string(PrefsKeys::AnalyticsTotalLevelStartCounter), "Analytics_TotalLevelStartCounter"},
      {std::string(PrefsKeys::AnalyticsLevelPreviousNumber), "Analytics_LevelPreviousNumber"},
  };
  // The left side is a std::string, so the characters are compared and not two pointers.
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
  EXPECT_EQ(SaveLoadService::DefaultResourceAmount, 0);
}

TEST(PrefsKeysTest, KeysMadeFromEnumerationNames) {
  // Most of these keys put the enumerator's name first and a fixed suffix after it, as Forest
  // gives "ForestNumberOfTimesEntered"; EnterToLocation is a prefix instead. An index goes in as
  // plain decimal digits without padding: weapon 3 gives "PlayerSavedWeapon3Seen" and pickaxe 12
  // gives "PlayerSavedPickaxe12Seen". Renaming an enumerator therefore changes the key and cuts
  // off the values saved under the old one.
  const std::vector<KeyCase> cases = {
      {PrefsKeys::NumberOfTimesEnteredKey(LevelName::Forest), "ForestNumberOfTimesEntered"},
      {PrefsKeys::NumberOfTimesEnteredKey(LevelName::TRexIsland), "TRexIslandNumberOfTimesEntered"},
      {PrefsKeys::LevelLastGeneratedKey(LevelName::BattleZone), "BattleZoneLevelLastGenerated"},
      {PrefsKeys::SeedKey(LevelName::Mountains), "MountainsSeed"},
      {PrefsKeys::EnterToLocationKey(LevelName::Forest), "EnterToLocation_Forest"},
      {PrefsKeys::EnterToLocationKey(LevelName::ForestTutorial), "EnterToLocation_ForestTutorial"},
      {PrefsKeys::CurrentHpKey(TargetType::Player), "PlayerCurrentHp"},
      {PrefsKeys::CurrentHpKey(TargetType::NPCHumanoid), "NPCHumanoidCurrentHp"},
      {PrefsKeys::SavedWeaponKey(TargetType::Player), "PlayerSavedWeapon"},
      {PrefsKeys::SavedPickaxeKey(TargetType::Player), "PlayerSavedPickaxe"},
      {PrefsKeys::SavedWeaponSeenKey(TargetType::Player, 3), "PlayerSavedWeapon3Seen"},
      {PrefsKeys::SavedPickaxeSeenKey(TargetType::Player, 12), "PlayerSavedPickaxe12Seen"},
      {PrefsKeys::BuildingStageKey(BuildingType::GateHubToForest), "GateHubToForestStage"},
      {PrefsKeys::BuildingStageKey(BuildingType::DinoFarmTRex), "DinoFarmTRexStage"},
      {PrefsKeys::ConstructionStageRemainingKey(BuildingType::MainBuilding, 2, PickupType::Wood),
       "MainBuildingConstructionStageRemaining2Wood"},
      {PrefsKeys::ConstructionStageRemainingKey(BuildingType::Raft01, 0, PickupType::DinoEgg),
       "Raft01ConstructionStageRemaining0DinoEgg"},
      // A value an older build stored without a name keeps its digits.
      {PrefsKeys::SeedKey(static_cast<LevelName>(5)), "5Seed"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(PrefsKeysTest, WorldFlagKeysUseTheIntegerValue) {
  // Here the number of the enumerator is part of the key, so renaming is harmless but renumbering
  // is not: Raft01 has the value 600 and gives "Building Unlocked: 600". Zero is written out like
  // the others. The literal "Building Contructed: " has to match letter for letter, because saves
  // are looked up under exactly that text.
  const std::vector<KeyCase> cases = {
      {PrefsKeys::BuildingUnlockedKey(BuildingType::Raft01), "Building Unlocked: 600"},
      {PrefsKeys::BuildingUnlockedKey(BuildingType::BlacksmithHub01), "Building Unlocked: 0"},
      {PrefsKeys::BuildingConstructedKey(BuildingType::MainBuilding), "Building Contructed: 700"},
      {PrefsKeys::BuildingConstructedKey(BuildingType::DinoFarmTriceratops), "Building Contructed: 1600"},
      {PrefsKeys::BlockageCleanedKey(BlockageType::Forest), "Blockage Cleaned: 1"},
      {PrefsKeys::BlockageCleanedKey(BlockageType::DinoFarm), "Blockage Cleaned: 6"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(PrefsKeysTest, KeysMadeFromObjectNamesAndTexts) {
  // The given text goes in unchanged, either after a prefix, before a suffix or inside the colour
  // tags. Those tags belong to the stored key, so the wording and the colour of a tutorial message
  // cannot change without making it a new key.
  const std::vector<KeyCase> cases = {
      {PrefsKeys::DinoLevelKey("Raptor"), "DinoLevel_Raptor"},
      {PrefsKeys::AdOfferAvailableKey("HealthUp"), "HealthUpIsAdOfferAvailable"},
      {PrefsKeys::TutorialEventMessageKey("Raft constructed"),
       "TutorialEventMessage: <color=green>Raft constructed</color>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

}  // namespace
