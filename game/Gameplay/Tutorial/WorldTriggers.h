#pragma once
// The world's persistent yes/no facts, all false in a new game. Saved under "WorldTriggers" with
// one boolean member per flag, named as the flag, in declaration order. Flags 8 to 20 and 22 to 27
// are hidden from designers: they only seed the per-building and per-blockage keys of older saves,
// but they stay part of the saved form.

namespace Gameplay::Tutorial {

struct WorldTriggers {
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
