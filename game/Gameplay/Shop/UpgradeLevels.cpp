/*
 * Maps a LevelType to its field in the upgrade record, so that code holding only a track's type
 * can reach the level. The static Level and Raise touch no instance and forward to UpgradeLevel,
 * which works through the save service.
 */
#include "game/Gameplay/Shop/UpgradeLevels.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/Gameplay/Shop/UpgradeLevel.h"

namespace Gameplay::Shop {

// Hands out the field itself, so assigning through the result changes this record in place. The
// const overload also runs this body, which therefore must not modify anything.
std::int32_t& UpgradeLevels::GetVar(Common::ConstantsAndEnums::LevelType type) {
  using Common::ConstantsAndEnums::LevelType;
  switch (type) {
    case LevelType::PlayerMaxHp:
      return PlayerMaxHp;
    case LevelType::PlayerWeaponStrength:
      return PlayerWeaponStrength;
    case LevelType::PlayerWeaponSpeed:
      return PlayerWeaponSpeed;
    case LevelType::Forest:
      return Forest;
    case LevelType::Mountains:
      return Mountains;
    case LevelType::BattleZone:
      return BattleZone;
    case LevelType::TRex:
      return TRex;
    case LevelType::Obelisk:
      return Obelisk;
    case LevelType::Raft:
      return Raft;
    case LevelType::Home:
      return Home;
    case LevelType::DinoFarm_Triceratops:
      return DinoFarm_Triceratops;
    case LevelType::DinoFarm_TRex:
      return DinoFarm_TRex;
    case LevelType::DinoFarm_Pteranodon:
      return DinoFarm_Pteranodon;
    case LevelType::DinoFarm_X:
      return DinoFarm_X;
  }
  // Reached when no case matches; the message carries the number because such a value has no name.
  throw std::invalid_argument("Unknown upgrade type: " +
                              std::to_string(static_cast<std::underlying_type_t<LevelType>>(type)));
}

int UpgradeLevels::Level(Common::ConstantsAndEnums::LevelType type) {
  return UpgradeLevel::Level(type);
}

void UpgradeLevels::Raise(Common::ConstantsAndEnums::LevelType type) {
  UpgradeLevel::Raise(type);
}

}  // namespace Gameplay::Shop
