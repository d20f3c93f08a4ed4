#pragma once
// Scene names and game-wide constants. The key strings are persistent (statistics and pickup
// counters are stored under them), so they never change.

#include <string_view>

namespace Common::ConstantsAndEnums {

namespace Scenes {
inline constexpr std::string_view Preloader = "Preloader";
inline constexpr std::string_view Main = "Main";
}  // namespace Scenes

namespace Constants {

// Below this a float counts as zero (health arithmetic relies on it).
inline constexpr float EPS = 0.0001f;

inline constexpr int PreloaderSceneBuildIndex = 0;
inline constexpr int MainSceneBuildIndex = 1;

namespace PrefsKeyNames {
inline constexpr std::string_view PLAYER_LEVEL = "Level";
inline constexpr std::string_view CURRENT_LEVEL_NUMBER = "CurrentLevelNumber";
inline constexpr std::string_view ALL_LEVELS_COMPLETED = "AllLevelsCompleted";
}  // namespace PrefsKeyNames

namespace LayersIds {
inline constexpr int NAME_OBJECT_ID = 8;
}  // namespace LayersIds

namespace PickupConstants {
inline constexpr std::string_view WOOD_COLLECTED = "WoodCollected";
inline constexpr std::string_view ROCK_COLLECTED = "RockCollected";
inline constexpr std::string_view BONES_COLLECTED = "BonesCollected";
inline constexpr std::string_view SKULLS_COLLECTED = "SkullsCollected";
}  // namespace PickupConstants

namespace StatsConstants {
inline constexpr std::string_view ATTACK_DAMAGE_LEVEL = "AttackDamageLevel";
inline constexpr std::string_view ATTACK_SPEED_LEVEL = "AttackSpeedLevel";
inline constexpr std::string_view MAX_HP_LEVEL = "MaxHpLevel";
}  // namespace StatsConstants

}  // namespace Constants

}  // namespace Common::ConstantsAndEnums
