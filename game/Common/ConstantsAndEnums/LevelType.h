#pragma once
// An upgrade track whose level is saved and priced by stage. Saved records store the integer and
// keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class LevelType : std::int32_t {
  PlayerMaxHp = 0,
  PlayerWeaponStrength = 100,
  PlayerWeaponSpeed = 200,
  Forest = 300,
  Mountains = 400,
  BattleZone = 450,
  Obelisk = 500,
  Raft = 600,
  TRex = 700,
  Home = 800,
  DinoFarm_Triceratops = 900,
  DinoFarm_TRex = 901,
  DinoFarm_Pteranodon = 902,
  DinoFarm_X = 903,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::LevelType,
                  {Common::ConstantsAndEnums::LevelType::PlayerMaxHp, "PlayerMaxHp"},
                  {Common::ConstantsAndEnums::LevelType::PlayerWeaponStrength, "PlayerWeaponStrength"},
                  {Common::ConstantsAndEnums::LevelType::PlayerWeaponSpeed, "PlayerWeaponSpeed"},
                  {Common::ConstantsAndEnums::LevelType::Forest, "Forest"},
                  {Common::ConstantsAndEnums::LevelType::Mountains, "Mountains"},
                  {Common::ConstantsAndEnums::LevelType::BattleZone, "BattleZone"},
                  {Common::ConstantsAndEnums::LevelType::Obelisk, "Obelisk"},
                  {Common::ConstantsAndEnums::LevelType::Raft, "Raft"},
                  {Common::ConstantsAndEnums::LevelType::TRex, "TRex"},
                  {Common::ConstantsAndEnums::LevelType::Home, "Home"},
                  {Common::ConstantsAndEnums::LevelType::DinoFarm_Triceratops, "DinoFarm_Triceratops"},
                  {Common::ConstantsAndEnums::LevelType::DinoFarm_TRex, "DinoFarm_TRex"},
                  {Common::ConstantsAndEnums::LevelType::DinoFarm_Pteranodon, "DinoFarm_Pteranodon"},
                  {Common::ConstantsAndEnums::LevelType::DinoFarm_X, "DinoFarm_X"})
