#pragma once
// Kind of enemy template: creatures, villagers and enemy buildings alike. Saved records store the
// integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define ENEMY_TYPE_MEMBERS(MEMBER)      \
  MEMBER(None, 0)                       \
  MEMBER(CreatureSmall, 1)              \
  MEMBER(CreatureMedium, 2)             \
  MEMBER(CreatureGiant, 3)              \
  MEMBER(TRexIsland, 200)               \
  MEMBER(TRexBattleZone, 300)           \
  MEMBER(NPCForestAggressive, 400)      \
  MEMBER(NPCForestScared, 500)          \
  MEMBER(NPCForestNeutral, 600)         \
  MEMBER(NPCBattleZoneAggressive, 700)  \
  MEMBER(NPCBattleZoneStickman, 750)    \
  MEMBER(NPCArena, 800)                 \
  MEMBER(BuildingMainWood, 10000)       \
  MEMBER(BuildingMainTower, 10001)      \
  MEMBER(BuildingBlacksmith1, 20000)    \
  MEMBER(BuildingHospitalWood, 20001)   \
  MEMBER(BuildingHospitalStone, 20002)  \
  MEMBER(BuildingBridgeOnATree, 20003)  \
  MEMBER(BuildingMainWoodHC, 30000)     \
  MEMBER(BuildingHospitalWoodHC, 30001) \
  MEMBER(BuildingBridgeOnATreeHC, 30003)
enum class EnemyType : std::int32_t { ENEMY_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::EnemyType, ENEMY_TYPE_MEMBERS)
#undef ENEMY_TYPE_MEMBERS
