#pragma once
// Kind of resource or pickup. Saved records store the integer and keys use the member name: neither
// may change. Members step by 100 so variants fit in between; the gaps are part of the numbering.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class PickupType : std::int32_t {
  Wood = 0,
  Rock = 100,
  Bone = 200,
  Health = 300,
  Weapon = 400,
  Skull = 500,
  Gem = 600,
  Buff = 700,
  DinoEgg = 800,
  None = 900,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(
    Common::ConstantsAndEnums::PickupType, {Common::ConstantsAndEnums::PickupType::Wood, "Wood"},
    {Common::ConstantsAndEnums::PickupType::Rock, "Rock"}, {Common::ConstantsAndEnums::PickupType::Bone, "Bone"},
    {Common::ConstantsAndEnums::PickupType::Health, "Health"},
    {Common::ConstantsAndEnums::PickupType::Weapon, "Weapon"}, {Common::ConstantsAndEnums::PickupType::Skull, "Skull"},
    {Common::ConstantsAndEnums::PickupType::Gem, "Gem"}, {Common::ConstantsAndEnums::PickupType::Buff, "Buff"},
    {Common::ConstantsAndEnums::PickupType::DinoEgg, "DinoEgg"}, {Common::ConstantsAndEnums::PickupType::None, "None"})
