#pragma once
// Hub structures, blockages, bonus grades and axes. Saved records store the integer and keys use
// the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

namespace Enums {

// Every hub structure that is built, upgraded, cleared or opened. A building's stage is stored
// under its member name followed by "Stage" (BlacksmithHub01Stage).
#define BUILDING_TYPE_MEMBERS(MEMBER) \
  MEMBER(BlacksmithHub01, 0)          \
  MEMBER(HospitalHub01, 100)          \
  MEMBER(MarketHub01, 200)            \
  MEMBER(GateHubToForest, 300)        \
  MEMBER(GateHubToMountains01, 400)   \
  MEMBER(GateHubToBattleZone, 450)    \
  MEMBER(Obelisk01, 500)              \
  MEMBER(Raft01, 600)                 \
  MEMBER(MainBuilding, 700)           \
  MEMBER(ForestBlockage, 800)         \
  MEMBER(MountainsBlockage, 900)      \
  MEMBER(BattleZoneBlockage, 950)     \
  MEMBER(ObeliskBlockage, 1000)       \
  MEMBER(RaftBlockage, 1100)          \
  MEMBER(ForestTotemRuins, 1200)      \
  MEMBER(MountainsTotemRuins, 1300)   \
  MEMBER(BattleZoneTotemRuins, 1350)  \
  MEMBER(Merchant, 1400)              \
  MEMBER(EnemyBuilding, 1500)         \
  MEMBER(DinoFarmTriceratops, 1600)   \
  MEMBER(DinoFarmTRex, 1601)          \
  MEMBER(DinoFarmPteranodon, 1602)    \
  MEMBER(DinoFarmX, 1603)             \
  MEMBER(DinoFarmBlockage, 1650)
enum class BuildingType : std::int32_t { BUILDING_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

#define BLOCKAGE_TYPE_MEMBERS(MEMBER)                              \
  MEMBER(None, 0)                                                  \
  MEMBER(Forest, 1)                                                \
  MEMBER(TotemForest, 2)                                           \
  MEMBER(BattleZone, 3)                                            \
  MEMBER(TotemBattleZone, 4)                                       \
  MEMBER(DinoFarm, 6) /* 5 is unused: a stored 5 formats as "5" */ \
  MEMBER(Raft, 7)
enum class BlockageType : std::int32_t { BLOCKAGE_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

// Grade of a timed bonus press.
#define BONUS_MULTIPLY_VALUE_MEMBERS(MEMBER) \
  MEMBER(Perfect, 0)                         \
  MEMBER(Normal, 1)                          \
  MEMBER(Bad, 2)
enum class BonusMultiplyValue : std::int32_t { BONUS_MULTIPLY_VALUE_MEMBERS(ENGINE_ENUM_MEMBER) };

#define AXIS_MEMBERS(MEMBER) \
  MEMBER(X, 0)               \
  MEMBER(Y, 1)               \
  MEMBER(Z, 2)
enum class Axis : std::int32_t { AXIS_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Enums

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::Enums::BuildingType, BUILDING_TYPE_MEMBERS)
#undef BUILDING_TYPE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::Enums::BlockageType, BLOCKAGE_TYPE_MEMBERS)
#undef BLOCKAGE_TYPE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::Enums::BonusMultiplyValue, BONUS_MULTIPLY_VALUE_MEMBERS)
#undef BONUS_MULTIPLY_VALUE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::Enums::Axis, AXIS_MEMBERS)
#undef AXIS_MEMBERS
