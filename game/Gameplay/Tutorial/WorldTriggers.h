#pragma once
// The world's persistent yes/no facts, all false in a new game. Saved under "WorldTriggers" with
// one boolean member per flag, named as the flag, in declaration order. Flags 8 to 20 and 22 to 27
// are hidden from designers: they only seed the per-building and per-blockage keys of older saves,
// but they stay part of the saved form.
//
// The per-building and per-blockage facts live under their own keys in the PrefsStore. A key that
// is missing is seeded once from the record's legacy flag (false for a type without one) and is
// the only truth from then on. The live record is held by the tutorial stages asset
// (TutorialStages::WorldTriggers()); flag writes here are not saved, whoever sets a flag saves it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/WorldTrigger.h"

namespace Gameplay::Tutorial {

struct WorldTriggers {
  using WorldTrigger = Common::ConstantsAndEnums::WorldTrigger;
  using BuildingType = Common::ConstantsAndEnums::Enums::BuildingType;
  using BlockageType = Common::ConstantsAndEnums::Enums::BlockageType;
  using LevelName = Common::ConstantsAndEnums::LevelName;

  // Names the flag listing operation for the designers' tools.
  static constexpr std::string_view VariablesExpression = "WorldTriggers.Variables";

  bool isFirstWeaponObtained = false;
  bool isFirstPickaxeObtained = false;
  bool isFakeForestClear = false;
  bool isFakeBattleZoneClear = false;
  bool isDinoEggForestSpawned = false;
  bool isDinoEggForestTaken = false;
  bool isDinoEggBattleZoneTaken = false;
  // Legacy sources of the keyed building and blockage flags (hidden).
  bool isBlockageForestClean = false;
  bool isBlockageBattleZoneClean = false;
  bool isBlockageDinoFarmClean = false;
  bool isBlockageRaftClean = false;
  bool isBlacksmithConstructionUnlocked = false;
  bool isHospitalConstructionUnlocked = false;
  bool isMarketConstructionUnlocked = false;
  bool isDinoFarmConstructionUnlocked = false;
  bool isRaftConstructionUnlocked = false;
  bool isBlockageBattleZoneUnlocked = false;
  bool isBlockageForestZoneUnlocked = false;
  bool isDinoFarmConstructed = false;
  bool isRaftConstructed = false;
  // Shown to designers.
  bool isTutorialDone = false;
  // More legacy sources (hidden).
  bool isMarketConstructed = false;
  bool isHospitalConstructed = false;
  bool isBlacksmithConstructed = false;
  bool isHomeConstructed = false;
  bool isBlockageForestTotemRuinsClean = false;
  bool isBlockageBattleZoneTotemRuinsClean = false;
  // Shown to designers.
  bool isForestTutorialEntered = false;
  bool isHospitalFirstFreeUpgradeBought = false;
  bool isHubToTutorialForestTransitionVisited = false;
  bool isTutorialForestToHubTransitionVisited = false;
  bool isAutoGatheringTutorShown = false;
  bool isForestTotemFreeOfferUsed = false;
  bool isBattleZoneTotemFreeOfferUsed = false;
  bool isRampageFreeOfferUsed = false;
  bool isRaftTravelToTRexIslandFreeOfferUsed = false;
  bool isHealthUpFreeOfferUsed = false;
  bool isHealthUpFreeOfferPicked = false;
  bool isSpeedUpFreeOfferUsed = false;

  friend bool operator==(const WorldTriggers&, const WorldTriggers&) = default;

  // ---- the record's flags
  [[nodiscard]] bool Get(WorldTrigger flag) const;
  // A change raises ProgressEvents::FlagChanged; the same value does nothing.
  void Set(WorldTrigger flag, bool value);
  // The flag of that exact name (case-sensitive); empty when the record has none.
  [[nodiscard]] static std::optional<WorldTrigger> FlagByName(std::string_view name);
  // False for the legacy sources (flags 8 to 20 and 22 to 27).
  [[nodiscard]] static bool IsPublic(WorldTrigger flag);
  // The flag names in record order: the public ones, or all 39 with includePrivate.
  [[nodiscard]] static std::vector<std::string> Variables(bool includePrivate);

  // ---- keyed facts (stored as int 1 or 0; true only for a stored 1)
  [[nodiscard]] bool IsBuildingUnlocked(BuildingType type);
  [[nodiscard]] bool IsBuildingActive(BuildingType type) { return IsBuildingUnlocked(type); }
  [[nodiscard]] bool IsBuildingConstructed(BuildingType type);
  [[nodiscard]] bool IsBlockageCleaned(BlockageType type);
  // A new value is stored, raises ProgressEvents::BuildingFactChanged / BlockageFactChanged and,
  // when true, reports its tutorial message; writing the value it already has does nothing.
  void SetBuildingUnlocked(BuildingType type, bool value);
  void SetBuildingConstructed(BuildingType type, bool value);
  void SetBlockageCleaned(BlockageType type, bool value);

  // ---- location entry counters ("EnterToLocation_Forest")
  // The count, after adding one when `increment` (stored at once; raises
  // ProgressEvents::LocationEntered). LevelName::None is always 0 and stores nothing.
  static int LevelEnterTimes(LevelName level, bool increment);
  [[nodiscard]] static int EntryCount(LevelName level) { return LevelEnterTimes(level, false); }
  // The new count.
  static int IncrementEntryCount(LevelName level) { return LevelEnterTimes(level, true); }

  [[nodiscard]] static std::string BuildingUnlockedKey(BuildingType type);
  [[nodiscard]] static std::string BuildingConstructedKey(BuildingType type);
  [[nodiscard]] static std::string BlockageCleanedKey(BlockageType type);
  [[nodiscard]] static std::string LevelEnterKey(LevelName level);

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("isFirstWeaponObtained", &WorldTriggers::isFirstWeaponObtained);
    visit("isFirstPickaxeObtained", &WorldTriggers::isFirstPickaxeObtained);
    visit("isFakeForestClear", &WorldTriggers::isFakeForestClear);
    visit("isFakeBattleZoneClear", &WorldTriggers::isFakeBattleZoneClear);
    visit("isDinoEggForestSpawned", &WorldTriggers::isDinoEggForestSpawned);
    visit("isDinoEggForestTaken", &WorldTriggers::isDinoEggForestTaken);
    visit("isDinoEggBattleZoneTaken", &WorldTriggers::isDinoEggBattleZoneTaken);
    visit("isBlockageForestClean", &WorldTriggers::isBlockageForestClean);
    visit("isBlockageBattleZoneClean", &WorldTriggers::isBlockageBattleZoneClean);
    visit("isBlockageDinoFarmClean", &WorldTriggers::isBlockageDinoFarmClean);
    visit("isBlockageRaftClean", &WorldTriggers::isBlockageRaftClean);
    visit("isBlacksmithConstructionUnlocked", &WorldTriggers::isBlacksmithConstructionUnlocked);
    visit("isHospitalConstructionUnlocked", &WorldTriggers::isHospitalConstructionUnlocked);
    visit("isMarketConstructionUnlocked", &WorldTriggers::isMarketConstructionUnlocked);
    visit("isDinoFarmConstructionUnlocked", &WorldTriggers::isDinoFarmConstructionUnlocked);
    visit("isRaftConstructionUnlocked", &WorldTriggers::isRaftConstructionUnlocked);
    visit("isBlockageBattleZoneUnlocked", &WorldTriggers::isBlockageBattleZoneUnlocked);
    visit("isBlockageForestZoneUnlocked", &WorldTriggers::isBlockageForestZoneUnlocked);
    visit("isDinoFarmConstructed", &WorldTriggers::isDinoFarmConstructed);
    visit("isRaftConstructed", &WorldTriggers::isRaftConstructed);
    visit("isTutorialDone", &WorldTriggers::isTutorialDone);
    visit("isMarketConstructed", &WorldTriggers::isMarketConstructed);
    visit("isHospitalConstructed", &WorldTriggers::isHospitalConstructed);
    visit("isBlacksmithConstructed", &WorldTriggers::isBlacksmithConstructed);
    visit("isHomeConstructed", &WorldTriggers::isHomeConstructed);
    visit("isBlockageForestTotemRuinsClean", &WorldTriggers::isBlockageForestTotemRuinsClean);
    visit("isBlockageBattleZoneTotemRuinsClean", &WorldTriggers::isBlockageBattleZoneTotemRuinsClean);
    visit("isForestTutorialEntered", &WorldTriggers::isForestTutorialEntered);
    visit("isHospitalFirstFreeUpgradeBought", &WorldTriggers::isHospitalFirstFreeUpgradeBought);
    visit("isHubToTutorialForestTransitionVisited", &WorldTriggers::isHubToTutorialForestTransitionVisited);
    visit("isTutorialForestToHubTransitionVisited", &WorldTriggers::isTutorialForestToHubTransitionVisited);
    visit("isAutoGatheringTutorShown", &WorldTriggers::isAutoGatheringTutorShown);
    visit("isForestTotemFreeOfferUsed", &WorldTriggers::isForestTotemFreeOfferUsed);
    visit("isBattleZoneTotemFreeOfferUsed", &WorldTriggers::isBattleZoneTotemFreeOfferUsed);
    visit("isRampageFreeOfferUsed", &WorldTriggers::isRampageFreeOfferUsed);
    visit("isRaftTravelToTRexIslandFreeOfferUsed", &WorldTriggers::isRaftTravelToTRexIslandFreeOfferUsed);
    visit("isHealthUpFreeOfferUsed", &WorldTriggers::isHealthUpFreeOfferUsed);
    visit("isHealthUpFreeOfferPicked", &WorldTriggers::isHealthUpFreeOfferPicked);
    visit("isSpeedUpFreeOfferUsed", &WorldTriggers::isSpeedUpFreeOfferUsed);
  }
};

}  // namespace Gameplay::Tutorial
