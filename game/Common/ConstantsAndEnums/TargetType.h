#pragma once
// Kind of thing that can be searched for, hit or counted (carried by health and by search targets).
// Saved records store the integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class TargetType : std::int32_t {
  Player = 0,
  CreatureSmall = 1,
  CreatureMedium = 2,
  CreatureGiant = 3,
  TRex = 300,
  PickUpVisual = 400,
  Rock = 500,
  FruitShrub = 550,
  Lootbox = 600,
  Building = 700,
  NPCHumanoid = 800,
  EnemyBuilding = 900,
  None = 2147483647,  // INT32_MAX, so every real kind compares below None
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::TargetType, {Common::ConstantsAndEnums::TargetType::Player, "Player"},
                  {Common::ConstantsAndEnums::TargetType::CreatureSmall, "CreatureSmall"},
                  {Common::ConstantsAndEnums::TargetType::CreatureMedium, "CreatureMedium"},
                  {Common::ConstantsAndEnums::TargetType::CreatureGiant, "CreatureGiant"},
                  {Common::ConstantsAndEnums::TargetType::TRex, "TRex"},
                  {Common::ConstantsAndEnums::TargetType::PickUpVisual, "PickUpVisual"},
                  {Common::ConstantsAndEnums::TargetType::Rock, "Rock"},
                  {Common::ConstantsAndEnums::TargetType::FruitShrub, "FruitShrub"},
                  {Common::ConstantsAndEnums::TargetType::Lootbox, "Lootbox"},
                  {Common::ConstantsAndEnums::TargetType::Building, "Building"},
                  {Common::ConstantsAndEnums::TargetType::NPCHumanoid, "NPCHumanoid"},
                  {Common::ConstantsAndEnums::TargetType::EnemyBuilding, "EnemyBuilding"},
                  {Common::ConstantsAndEnums::TargetType::None, "None"})
