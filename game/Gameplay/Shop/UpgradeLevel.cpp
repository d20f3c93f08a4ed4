/*
 * Reads and changes the saved levels of the upgrade tracks. Each change loads the whole set, edits
 * one track and saves the set back, then announces the result through ProgressEvents. Forest and
 * BattleZone levels also drive the stage of a hub gate, which is stored separately in Prefs. Of
 * the functions here only Raise updates the WorldLevel mirror; callers of IncreaseLevel and
 * ResetLevel must see to it themselves.
 */
#include "game/Gameplay/Shop/UpgradeLevel.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Shop/UpgradeLevels.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Shop {
namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Infrastructure::PlayerProgress::ISaveLoadService;

// This goes straight to the Prefs store, not through the save service that is passed around for
// the levels.
void SetGateStage(BuildingType gate, int stage) {
  Engine::Prefs::Store().SetInt(Infrastructure::PlayerProgress::PrefsKeys::BuildingStageKey(gate), stage);
}

ISaveLoadService& GameSaveService() {
  return Infrastructure::Services::ServiceContext::Require<ISaveLoadService>();
}

}  // namespace

int UpgradeLevel::LoadLevel(LevelType type, Infrastructure::PlayerProgress::ILoadSaveSerice& loadService) {
  return loadService.LoadUpgradeLevels()[type];
}

int UpgradeLevel::LoadLevel(LevelName levelName, Infrastructure::PlayerProgress::ILoadSaveSerice& loadService) {
  return LoadLevel(GetLevelType(levelName), loadService);
}

// Only locations with an upgrade track are mapped; any other name throws, so LoadLevel by name
// must not be called with one.
LevelType UpgradeLevel::GetLevelType(LevelName levelName) {
  switch (levelName) {
    case LevelName::Forest:
      return LevelType::Forest;
    case LevelName::Mountains:
      return LevelType::Mountains;
    case LevelName::TRexIsland:
      return LevelType::TRex;
    case LevelName::BattleZone:
      return LevelType::BattleZone;
    default:
      throw std::out_of_range("levelName: " + Engine::EnumToString(levelName) + " has no upgrade track");
  }
}

void UpgradeLevel::IncreaseLevel(LevelType type, ISaveLoadService& saveLoadService) {
  UpgradeLevels levels = saveLoadService.LoadUpgradeLevels();
  // The increment comes first, so the gate, the log and the event all get the new level.
  const int level = ++levels[type];
  // The gate's stage follows the location's level directly, so it may also go down.
  if (type == LevelType::Forest) SetGateStage(BuildingType::GateHubToForest, std::min(level, MaxGateStage));
  if (type == LevelType::BattleZone) SetGateStage(BuildingType::GateHubToBattleZone, std::min(level, MaxGateStage));
  // The levels are saved before LevelRaised is invoked, so a listener that loads them finds the
  // new value.
  saveLoadService.SaveUpgradeLevels(levels);
  Engine::Log::Info(fmt::format("Upgrade {}: {}", Engine::EnumToString(type), level));
  // No item-upgrade report is sent: there is no analytics sink yet. It is sent from here once there is.
  Common::GameEvents::ProgressEvents::LevelRaised.Invoke(type, level);
}

// The level goes to zero whatever it was, and the event is sent even if it was zero already.
void UpgradeLevel::ResetLevel(LevelType type, ISaveLoadService& saveLoadService) {
  UpgradeLevels levels = saveLoadService.LoadUpgradeLevels();
  levels[type] = 0;
  if (type == LevelType::Forest) SetGateStage(BuildingType::GateHubToForest, 0);
  saveLoadService.SaveUpgradeLevels(levels);
  Common::GameEvents::ProgressEvents::LevelReset.Invoke(type);
}

// This form uses the game's registered save service, so it needs one in the ServiceContext.
int UpgradeLevel::Level(LevelType type) {
  return LoadLevel(type, GameSaveService());
}

void UpgradeLevel::Raise(LevelType type) {
  ISaveLoadService& service = GameSaveService();
  IncreaseLevel(type, service);
  // The mirror is set from the saved level rather than raised by one, so a mirror that had drifted
  // is brought back in line: with 4 saved after the raise it becomes 4, even if it stood at 2. A
  // track without a WorldLevel still has its saved level raised.
  if (WorldLevel* mirror = WorldLevel::Find(type)) mirror->SetValue(static_cast<float>(LoadLevel(type, service)));
}

}  // namespace Gameplay::Shop
