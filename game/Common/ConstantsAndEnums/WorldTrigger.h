/*
 * Keeps one list of flag names and numbers and expands it twice, once into the enumerators of a
 * 32-bit enum and once into the engine's names for that enum. Editing an entry therefore changes
 * both together. The list macro exists only between its definition and the #undef at the end, so
 * it does not leak into code that includes this header.
 */
#pragma once
// The world's 39 persistent yes/no facts by name, numbered in the order of the saved record
// (Gameplay::Tutorial::WorldTriggers): code that sets or reads one flag names it here.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

// Each entry hands a name and an explicit number to the macro passed as MEMBER. Because the
// numbers follow the saved record, renumbering an entry would make it stand for another flag's
// place there; a new flag goes at the end with the next number, 39. The last entry has no trailing
// backslash, which would pull the following line into the macro.
#define WORLD_TRIGGER_MEMBERS(MEMBER)                \
  MEMBER(isFirstWeaponObtained, 0)                   \
  MEMBER(isFirstPickaxeObtained, 1)                  \
  MEMBER(isFakeForestClear, 2)                       \
  MEMBER(isFakeBattleZoneClear, 3)                   \
  MEMBER(isDinoEggForestSpawned, 4)                  \
  MEMBER(isDinoEggForestTaken, 5)                    \
  MEMBER(isDinoEggBattleZoneTaken, 6)                \
  MEMBER(isBlockageForestClean, 7)                   \
  MEMBER(isBlockageBattleZoneClean, 8)               \
  MEMBER(isBlockageDinoFarmClean, 9)                 \
  MEMBER(isBlockageRaftClean, 10)                    \
  MEMBER(isBlacksmithConstructionUnlocked, 11)       \
  MEMBER(isHospitalConstructionUnlocked, 12)         \
  MEMBER(isMarketConstructionUnlocked, 13)           \
  MEMBER(isDinoFarmConstructionUnlocked, 14)         \
  MEMBER(isRaftConstructionUnlocked, 15)             \
  MEMBER(isBlockageBattleZoneUnlocked, 16)           \
  MEMBER(isBlockageForestZoneUnlocked, 17)           \
  MEMBER(isDinoFarmConstructed, 18)                  \
  MEMBER(isRaftConstructed, 19)                      \
  MEMBER(isTutorialDone, 20)                         \
  MEMBER(isMarketConstructed, 21)                    \
  MEMBER(isHospitalConstructed, 22)                  \
  MEMBER(isBlacksmithConstructed, 23)                \
  MEMBER(isHomeConstructed, 24)                      \
  MEMBER(isBlockageForestTotemRuinsClean, 25)        \
  MEMBER(isBlockageBattleZoneTotemRuinsClean, 26)    \
  MEMBER(isForestTutorialEntered, 27)                \
  MEMBER(isHospitalFirstFreeUpgradeBought, 28)       \
  MEMBER(isHubToTutorialForestTransitionVisited, 29) \
  MEMBER(isTutorialForestToHubTransitionVisited, 30) \
  MEMBER(isAutoGatheringTutorShown, 31)              \
  MEMBER(isForestTotemFreeOfferUsed, 32)             \
  MEMBER(isBattleZoneTotemFreeOfferUsed, 33)         \
  MEMBER(isRampageFreeOfferUsed, 34)                 \
  MEMBER(isRaftTravelToTRexIslandFreeOfferUsed, 35)  \
  MEMBER(isHealthUpFreeOfferUsed, 36)                \
  MEMBER(isHealthUpFreeOfferPicked, 37)              \
  MEMBER(isSpeedUpFreeOfferUsed, 38)
enum class WorldTrigger : std::int32_t { WORLD_TRIGGER_MEMBERS(ENGINE_ENUM_MEMBER) };

// One more than the highest number, as the entries run from 0 to 38 without gaps. It is not
// derived from the list, so it has to be raised by hand with each added entry.
inline constexpr int WorldTriggerCount = 39;

}  // namespace Common::ConstantsAndEnums

// Expands the list a second time, so it has to stay above the #undef.
ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::WorldTrigger, WORLD_TRIGGER_MEMBERS)
#undef WORLD_TRIGGER_MEMBERS
