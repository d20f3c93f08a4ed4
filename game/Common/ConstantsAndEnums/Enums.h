#pragma once
// Hub structures, blockages, bonus grades and axes. Saved records store the integer and keys use
// the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

namespace Enums {

// Every hub structure that is built, upgraded, cleared or opened. A building's stage is stored
// under its member name followed by "Stage" (BlacksmithHub01Stage).
enum class BuildingType : std::int32_t {
  BlacksmithHub01 = 0,
  HospitalHub01 = 100,
  MarketHub01 = 200,
  GateHubToForest = 300,
  GateHubToMountains01 = 400,
  GateHubToBattleZone = 450,
  Obelisk01 = 500,
  Raft01 = 600,
  MainBuilding = 700,
  ForestBlockage = 800,
  MountainsBlockage = 900,
  BattleZoneBlockage = 950,
  ObeliskBlockage = 1000,
  RaftBlockage = 1100,
  ForestTotemRuins = 1200,
  MountainsTotemRuins = 1300,
  BattleZoneTotemRuins = 1350,
  Merchant = 1400,
  EnemyBuilding = 1500,
  DinoFarmTriceratops = 1600,
  DinoFarmTRex = 1601,
  DinoFarmPteranodon = 1602,
  DinoFarmX = 1603,
  DinoFarmBlockage = 1650,
};

enum class BlockageType : std::int32_t {
  None = 0,
  Forest = 1,
  TotemForest = 2,
  BattleZone = 3,
  TotemBattleZone = 4,
  DinoFarm = 6,  // 5 is unused: a stored 5 formats as "5"
  Raft = 7,
};

// Grade of a timed bonus press.
enum class BonusMultiplyValue : std::int32_t {
  Perfect = 0,
  Normal = 1,
  Bad = 2,
};

enum class Axis : std::int32_t {
  X = 0,
  Y = 1,
  Z = 2,
};

}  // namespace Enums

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::Enums::BuildingType,
                  {Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01, "BlacksmithHub01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::HospitalHub01, "HospitalHub01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::MarketHub01, "MarketHub01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::GateHubToForest, "GateHubToForest"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::GateHubToMountains01, "GateHubToMountains01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::GateHubToBattleZone, "GateHubToBattleZone"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::Obelisk01, "Obelisk01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::Raft01, "Raft01"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::MainBuilding, "MainBuilding"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::ForestBlockage, "ForestBlockage"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::MountainsBlockage, "MountainsBlockage"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::BattleZoneBlockage, "BattleZoneBlockage"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::ObeliskBlockage, "ObeliskBlockage"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::RaftBlockage, "RaftBlockage"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::ForestTotemRuins, "ForestTotemRuins"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::MountainsTotemRuins, "MountainsTotemRuins"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::BattleZoneTotemRuins, "BattleZoneTotemRuins"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::Merchant, "Merchant"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::EnemyBuilding, "EnemyBuilding"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::DinoFarmTriceratops, "DinoFarmTriceratops"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::DinoFarmTRex, "DinoFarmTRex"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::DinoFarmPteranodon, "DinoFarmPteranodon"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::DinoFarmX, "DinoFarmX"},
                  {Common::ConstantsAndEnums::Enums::BuildingType::DinoFarmBlockage, "DinoFarmBlockage"})

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::Enums::BlockageType,
                  {Common::ConstantsAndEnums::Enums::BlockageType::None, "None"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::Forest, "Forest"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::TotemForest, "TotemForest"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::BattleZone, "BattleZone"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::TotemBattleZone, "TotemBattleZone"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::DinoFarm, "DinoFarm"},
                  {Common::ConstantsAndEnums::Enums::BlockageType::Raft, "Raft"})

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::Enums::BonusMultiplyValue,
                  {Common::ConstantsAndEnums::Enums::BonusMultiplyValue::Perfect, "Perfect"},
                  {Common::ConstantsAndEnums::Enums::BonusMultiplyValue::Normal, "Normal"},
                  {Common::ConstantsAndEnums::Enums::BonusMultiplyValue::Bad, "Bad"})

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::Enums::Axis, {Common::ConstantsAndEnums::Enums::Axis::X, "X"},
                  {Common::ConstantsAndEnums::Enums::Axis::Y, "Y"}, {Common::ConstantsAndEnums::Enums::Axis::Z, "Z"})
