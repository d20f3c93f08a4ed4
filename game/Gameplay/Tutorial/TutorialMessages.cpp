/*
 * Turns tutorial milestones into log lines and remembers in the preference store how often each
 * was reported. The typed log methods first pick a text for the building, blockage or level, then
 * pass it to LogTutorialMessage(). The text itself determines the stored key, so editing a text
 * starts a new count and two milestones with equal text share one.
 */
#include "game/Gameplay/Tutorial/TutorialMessages.h"

#include <string>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Store/Prefs.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Tutorial {

using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;

void TutorialMessages::LogTutorialMessage(std::string_view message, bool allowRepeat) {
  if (message.empty()) return;
  auto& store = Engine::Prefs::Store();
  std::string key = Infrastructure::PlayerProgress::PrefsKeys::TutorialEventMessageKey(message);
  const int reported = store.GetInt(key, 0);
  // A suppressed repeat returns before the store is touched, so the count covers logged messages
  // only.
  if (reported > 0 && !allowRepeat) return;
  // Has to come before the key gets its suffix, or each repeat would be counted under a new key.
  // With 2 stored, a permitted repeat stores 3 and logs the key followed by " #3".
  store.SetInt(key, reported + 1);
  if (reported > 0) key = fmt::format("{} #{}", key, reported + 1);
  // Analytics reports the message as a tutorial step once it exists; the log is the record now.
  Engine::Log::Info(key);
}

// The level is part of the text, so each level is reported once on its own: level 3 gives
// "TutorialHomeUpdate_3".
void TutorialMessages::LogHomeUpdatedLevel(int level) {
  LogTutorialMessage(fmt::format("{}{}", MessageTutorialHomeUpdate, level), false);
}

std::string_view TutorialMessages::BuildingUnlockedMessage(BuildingType type) {
  switch (type) {
    case BuildingType::BlacksmithHub01:
      return "Blacksmith construction unlocked";
    case BuildingType::HospitalHub01:
      return "Hospital construction unlocked";
    case BuildingType::MarketHub01:
      return "Market construction unlocked";
    case BuildingType::Raft01:
      return "Raft construction unlocked";
    case BuildingType::BattleZoneBlockage:
      return "Battle zone blockage clearing unlocked";
    case BuildingType::ForestTotemRuins:
      return "Forest totem construction unlocked";
    case BuildingType::BattleZoneTotemRuins:
      return "Battle zone totem construction unlocked";
    case BuildingType::DinoFarmTriceratops:
      return "DinoFarm construction unlocked";
    default:
      // The empty view makes LogTutorialMessage() return at once; MainBuilding, for one, has a
      // constructed message but no unlocked one.
      return {};
  }
}

std::string_view TutorialMessages::BuildingConstructedMessage(BuildingType type) {
  switch (type) {
    case BuildingType::BlacksmithHub01:
      return "Blacksmith constructed";
    case BuildingType::HospitalHub01:
      return "Hospital constructed";
    case BuildingType::MarketHub01:
      return "Market constructed";
    case BuildingType::Raft01:
      return "Raft constructed";
    case BuildingType::MainBuilding:
      return "Home constructed";
    case BuildingType::ForestTotemRuins:
      return "Forest totem ruins restored";
    case BuildingType::BattleZoneTotemRuins:
      return "Battle Zone totem ruins restored";
    case BuildingType::DinoFarmTriceratops:
      return "DinoFarm constructed";
    default:
      return {};
  }
}

// The two totem texts equal those for the constructed totem ruins. They share a count, so
// whichever of the two events comes first is logged and the other is dropped.
std::string_view TutorialMessages::BlockageCleanedMessage(BlockageType type) {
  switch (type) {
    case BlockageType::Forest:
      return "Forest blockage cleared";
    case BlockageType::TotemForest:
      return "Forest totem ruins restored";
    case BlockageType::BattleZone:
      return "Battle zone blockage cleared";
    case BlockageType::TotemBattleZone:
      return "Battle Zone totem ruins restored";
    case BlockageType::DinoFarm:
      return "DinoFarm blockage cleared";
    case BlockageType::Raft:
      return "Raft blockage cleared";
    default:
      // Not empty, so it is logged and counted like any text: the first blockage without a message
      // reports "None", and later ones stay silent.
      return "None";
  }
}

void TutorialMessages::LogBuildingUnlocked(BuildingType type) {
  LogTutorialMessage(BuildingUnlockedMessage(type), false);
}

void TutorialMessages::LogBuildingConstructed(BuildingType type) {
  LogTutorialMessage(BuildingConstructedMessage(type), false);
}

void TutorialMessages::LogBlockageCleaned(BlockageType type) {
  LogTutorialMessage(BlockageCleanedMessage(type), false);
}

}  // namespace Gameplay::Tutorial
