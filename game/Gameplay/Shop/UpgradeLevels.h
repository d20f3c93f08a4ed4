#pragma once
// The saved level of every upgrade track, one integer per LevelType, 0 in a new game. Saved under
// "UpgradeLevels" with the members named as the fields; the member order is the saved order and
// is not the enumeration order (TRex comes before Obelisk and Raft).
#include <cstdint>

#include "game/Common/ConstantsAndEnums/LevelType.h"

namespace Gameplay::Shop {

struct UpgradeLevels {
  std::int32_t PlayerMaxHp = 0;
  std::int32_t PlayerWeaponStrength = 0;
  std::int32_t PlayerWeaponSpeed = 0;
  std::int32_t Forest = 0;
  std::int32_t Mountains = 0;
  std::int32_t BattleZone = 0;
  std::int32_t TRex = 0;
  std::int32_t Obelisk = 0;
  std::int32_t Raft = 0;
  std::int32_t Home = 0;
  std::int32_t DinoFarm_Triceratops = 0;
  std::int32_t DinoFarm_TRex = 0;
  std::int32_t DinoFarm_Pteranodon = 0;
  std::int32_t DinoFarm_X = 0;

  friend bool operator==(const UpgradeLevels&, const UpgradeLevels&) = default;

  // The field of a track. A type outside the fourteen is std::invalid_argument
  // "Unknown upgrade type: {0}".
  [[nodiscard]] std::int32_t& GetVar(Common::ConstantsAndEnums::LevelType type);
  [[nodiscard]] std::int32_t GetVar(Common::ConstantsAndEnums::LevelType type) const {
    return const_cast<UpgradeLevels&>(*this).GetVar(type);
  }
  [[nodiscard]] std::int32_t& operator[](Common::ConstantsAndEnums::LevelType type) { return GetVar(type); }
  [[nodiscard]] std::int32_t operator[](Common::ConstantsAndEnums::LevelType type) const { return GetVar(type); }

  // The saved level of a track and its raise by one (saved, mirrored into the track's WorldLevel,
  // raised as ProgressEvents::LevelRaised), through the game's save service: UpgradeLevel::Level
  // and UpgradeLevel::Raise.
  [[nodiscard]] static int Level(Common::ConstantsAndEnums::LevelType type);
  static void Raise(Common::ConstantsAndEnums::LevelType type);

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("PlayerMaxHp", &UpgradeLevels::PlayerMaxHp);
    visit("PlayerWeaponStrength", &UpgradeLevels::PlayerWeaponStrength);
    visit("PlayerWeaponSpeed", &UpgradeLevels::PlayerWeaponSpeed);
    visit("Forest", &UpgradeLevels::Forest);
    visit("Mountains", &UpgradeLevels::Mountains);
    visit("BattleZone", &UpgradeLevels::BattleZone);
    visit("TRex", &UpgradeLevels::TRex);
    visit("Obelisk", &UpgradeLevels::Obelisk);
    visit("Raft", &UpgradeLevels::Raft);
    visit("Home", &UpgradeLevels::Home);
    visit("DinoFarm_Triceratops", &UpgradeLevels::DinoFarm_Triceratops);
    visit("DinoFarm_TRex", &UpgradeLevels::DinoFarm_TRex);
    visit("DinoFarm_Pteranodon", &UpgradeLevels::DinoFarm_Pteranodon);
    visit("DinoFarm_X", &UpgradeLevels::DinoFarm_X);
  }
};

}  // namespace Gameplay::Shop
