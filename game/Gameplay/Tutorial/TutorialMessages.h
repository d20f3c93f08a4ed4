#pragma once
// Tutorial milestones written to the log, each once unless repeats are allowed. A count per
// message is kept under "TutorialEventMessage: <color=green>" + text + "</color>"; a repeat is
// logged with " #n" appended.
#include <string_view>

#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Gameplay::Tutorial {

class TutorialMessages {
public:
  TutorialMessages() = delete;

  static constexpr std::string_view MessageTutorialHomeUpdate = "TutorialHomeUpdate_";

  // An empty message does nothing.
  static void LogTutorialMessage(std::string_view message, bool allowRepeat);
  // "TutorialHomeUpdate_" followed by the level, not repeating.
  static void LogHomeUpdatedLevel(int level);
  // The messages of the keyed fact writes; a type without a message reports nothing (blockages
  // without one report "None").
  static void LogBuildingUnlocked(Common::ConstantsAndEnums::Enums::BuildingType type);
  static void LogBuildingConstructed(Common::ConstantsAndEnums::Enums::BuildingType type);
  static void LogBlockageCleaned(Common::ConstantsAndEnums::Enums::BlockageType type);

  [[nodiscard]] static std::string_view BuildingUnlockedMessage(Common::ConstantsAndEnums::Enums::BuildingType type);
  [[nodiscard]] static std::string_view BuildingConstructedMessage(Common::ConstantsAndEnums::Enums::BuildingType type);
  [[nodiscard]] static std::string_view BlockageCleanedMessage(Common::ConstantsAndEnums::Enums::BlockageType type);
};

}  // namespace Gameplay::Tutorial
