#pragma once
// Every key the game keeps in the PrefsStore, in one place. Fixed keys are constants; the others
// are made here from an enumeration member's name (or, where noted, its integer value) or from an
// object's name, so that each owner writes exactly the key the others read.
#include <string>
#include <string_view>

#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"

namespace Infrastructure::PlayerProgress::PrefsKeys {

// JSON records of the save service.
inline constexpr std::string_view PlayerResources = "PlayerResourcesNew";
inline constexpr std::string_view PlayerResourcesLegacy = "PlayerResources";  // read once, to migrate
inline constexpr std::string_view WorldTriggers = "WorldTriggers";
inline constexpr std::string_view UpgradeLevels = "UpgradeLevels";
inline constexpr std::string_view PermanentTimers = "PermanentTimers";

// Statistics and settings (integers).
inline constexpr std::string_view PlayerLevel = "Level";
inline constexpr std::string_view CurrentLevelNumber = "CurrentLevelNumber";
inline constexpr std::string_view AllLevelsCompleted = "AllLevelsCompleted";
inline constexpr std::string_view Vibration = "Vibration";

// Dino eggs in the order they were taken (JSON list of integers).
inline constexpr std::string_view DinoEggTakenOrder = "DinoEggTakenOrder";

// Analytics counters.
inline constexpr std::string_view AnalyticsLevelIncrementalNumber = "Analytics_LevelIncrementalNumber";
inline constexpr std::string_view AnalyticsTotalLevelStartCounter = "Analytics_TotalLevelStartCounter";
inline constexpr std::string_view AnalyticsLevelPreviousNumber = "Analytics_LevelPreviousNumber";

// Levels: ForestNumberOfTimesEntered, ForestLevelLastGenerated, ForestSeed, EnterToLocation_Forest.
[[nodiscard]] std::string NumberOfTimesEnteredKey(Common::ConstantsAndEnums::LevelName level);
[[nodiscard]] std::string LevelLastGeneratedKey(Common::ConstantsAndEnums::LevelName level);
[[nodiscard]] std::string SeedKey(Common::ConstantsAndEnums::LevelName level);
[[nodiscard]] std::string EnterToLocationKey(Common::ConstantsAndEnums::LevelName level);
// A level's enemy template: "DinoLevel_" + template name.
[[nodiscard]] std::string DinoLevelKey(std::string_view enemyTemplateName);

// World flags kept per type, argument as its integer value: "Building Unlocked: 600". The
// constructed key is spelled "Contructed", as older saves have it.
[[nodiscard]] std::string BuildingUnlockedKey(Common::ConstantsAndEnums::Enums::BuildingType type);
[[nodiscard]] std::string BuildingConstructedKey(Common::ConstantsAndEnums::Enums::BuildingType type);
[[nodiscard]] std::string BlockageCleanedKey(Common::ConstantsAndEnums::Enums::BlockageType type);

// Health and equipment: PlayerCurrentHp, PlayerSavedWeapon, PlayerSavedPickaxe, PlayerSavedWeapon3Seen.
[[nodiscard]] std::string CurrentHpKey(Common::ConstantsAndEnums::TargetType target);
[[nodiscard]] std::string SavedWeaponKey(Common::ConstantsAndEnums::TargetType target);
[[nodiscard]] std::string SavedPickaxeKey(Common::ConstantsAndEnums::TargetType target);
[[nodiscard]] std::string SavedWeaponSeenKey(Common::ConstantsAndEnums::TargetType target, int index);
[[nodiscard]] std::string SavedPickaxeSeenKey(Common::ConstantsAndEnums::TargetType target, int index);

// Construction: MainBuildingStage, MainBuildingConstructionStageRemaining2Wood.
[[nodiscard]] std::string BuildingStageKey(Common::ConstantsAndEnums::Enums::BuildingType type);
[[nodiscard]] std::string ConstructionStageRemainingKey(Common::ConstantsAndEnums::Enums::BuildingType type, int stage,
                                                        Common::ConstantsAndEnums::PickupType kind);

// Shop items and tutorial messages, by the object's name or the message text.
[[nodiscard]] std::string AdOfferAvailableKey(std::string_view shopItemName);
[[nodiscard]] std::string TutorialEventMessageKey(std::string_view message);

}  // namespace Infrastructure::PlayerProgress::PrefsKeys
