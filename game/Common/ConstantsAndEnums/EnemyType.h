#pragma once
// Kind of enemy template: creatures, villagers and enemy buildings alike. Saved records store the
// integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class EnemyType : std::int32_t {
  None = 0,
  CreatureSmall = 1,
  CreatureMedium = 2,
  CreatureGiant = 3,
  TRexIsland = 200,
  TRexBattleZone = 300,
  NPCForestAggressive = 400,
  NPCForestScared = 500,
  NPCForestNeutral = 600,
  NPCBattleZoneAggressive = 700,
  NPCBattleZoneStickman = 750,
  NPCArena = 800,
  BuildingMainWood = 10000,
  BuildingMainTower = 10001,
  BuildingBlacksmith1 = 20000,
  BuildingHospitalWood = 20001,
  BuildingHospitalStone = 20002,
  BuildingBridgeOnATree = 20003,
  BuildingMainWoodHC = 30000,
  BuildingHospitalWoodHC = 30001,
  BuildingBridgeOnATreeHC = 30003,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::EnemyType, {Common::ConstantsAndEnums::EnemyType::None, "None"},
                  {Common::ConstantsAndEnums::EnemyType::CreatureSmall, "CreatureSmall"},
                  {Common::ConstantsAndEnums::EnemyType::CreatureMedium, "CreatureMedium"},
                  {Common::ConstantsAndEnums::EnemyType::CreatureGiant, "CreatureGiant"},
                  {Common::ConstantsAndEnums::EnemyType::TRexIsland, "TRexIsland"},
                  {Common::ConstantsAndEnums::EnemyType::TRexBattleZone, "TRexBattleZone"},
                  {Common::ConstantsAndEnums::EnemyType::NPCForestAggressive, "NPCForestAggressive"},
                  {Common::ConstantsAndEnums::EnemyType::NPCForestScared, "NPCForestScared"},
                  {Common::ConstantsAndEnums::EnemyType::NPCForestNeutral, "NPCForestNeutral"},
                  {Common::ConstantsAndEnums::EnemyType::NPCBattleZoneAggressive, "NPCBattleZoneAggressive"},
                  {Common::ConstantsAndEnums::EnemyType::NPCBattleZoneStickman, "NPCBattleZoneStickman"},
                  {Common::ConstantsAndEnums::EnemyType::NPCArena, "NPCArena"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingMainWood, "BuildingMainWood"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingMainTower, "BuildingMainTower"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingBlacksmith1, "BuildingBlacksmith1"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingHospitalWood, "BuildingHospitalWood"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingHospitalStone, "BuildingHospitalStone"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingBridgeOnATree, "BuildingBridgeOnATree"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingMainWoodHC, "BuildingMainWoodHC"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingHospitalWoodHC, "BuildingHospitalWoodHC"},
                  {Common::ConstantsAndEnums::EnemyType::BuildingBridgeOnATreeHC, "BuildingBridgeOnATreeHC"})
