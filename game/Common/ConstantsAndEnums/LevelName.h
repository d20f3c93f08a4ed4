#pragma once
// Every level of the world. Saved records store the integer and keys use the member name: neither
// may change. Persistent keys start with the member name (ForestNumberOfTimesEntered).

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class LevelName : std::int32_t {
  Hub = 0,
  ForestTutorial = 100,
  Forest = 200,
  MountainsTutorial = 300,
  Mountains = 400,
  TRexIsland = 500,
  BattleZoneTutorial = 600,
  BattleZone = 700,
  Choice = 800,
  None = 801,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::LevelName, {Common::ConstantsAndEnums::LevelName::Hub, "Hub"},
                  {Common::ConstantsAndEnums::LevelName::ForestTutorial, "ForestTutorial"},
                  {Common::ConstantsAndEnums::LevelName::Forest, "Forest"},
                  {Common::ConstantsAndEnums::LevelName::MountainsTutorial, "MountainsTutorial"},
                  {Common::ConstantsAndEnums::LevelName::Mountains, "Mountains"},
                  {Common::ConstantsAndEnums::LevelName::TRexIsland, "TRexIsland"},
                  {Common::ConstantsAndEnums::LevelName::BattleZoneTutorial, "BattleZoneTutorial"},
                  {Common::ConstantsAndEnums::LevelName::BattleZone, "BattleZone"},
                  {Common::ConstantsAndEnums::LevelName::Choice, "Choice"},
                  {Common::ConstantsAndEnums::LevelName::None, "None"})
