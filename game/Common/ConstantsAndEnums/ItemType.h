#pragma once
// What a shop item grants. Saved records store the integer and keys use the member name: neither
// may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class ItemType : std::int32_t {
  Heal = 0,
  HealthUp = 1,
  DamageUp = 2,
  SpeedUp = 3,
  ForestUp = 4,
  BattleZoneUp = 5,
  Rampage = 6,
  Mjolnir = 7,
  PotionRegeneration = 8,
  RaftTravelToTRexIsland = 9,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::ItemType, {Common::ConstantsAndEnums::ItemType::Heal, "Heal"},
                  {Common::ConstantsAndEnums::ItemType::HealthUp, "HealthUp"},
                  {Common::ConstantsAndEnums::ItemType::DamageUp, "DamageUp"},
                  {Common::ConstantsAndEnums::ItemType::SpeedUp, "SpeedUp"},
                  {Common::ConstantsAndEnums::ItemType::ForestUp, "ForestUp"},
                  {Common::ConstantsAndEnums::ItemType::BattleZoneUp, "BattleZoneUp"},
                  {Common::ConstantsAndEnums::ItemType::Rampage, "Rampage"},
                  {Common::ConstantsAndEnums::ItemType::Mjolnir, "Mjolnir"},
                  {Common::ConstantsAndEnums::ItemType::PotionRegeneration, "PotionRegeneration"},
                  {Common::ConstantsAndEnums::ItemType::RaftTravelToTRexIsland, "RaftTravelToTRexIsland"})
