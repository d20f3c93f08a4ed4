#pragma once
// Kind of resource or pickup. Saved records store the integer and keys use the member name: neither
// may change. Members step by 100 so variants fit in between; the gaps are part of the numbering.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define PICKUP_TYPE_MEMBERS(MEMBER) \
  MEMBER(Wood, 0)                   \
  MEMBER(Rock, 100)                 \
  MEMBER(Bone, 200)                 \
  MEMBER(Health, 300)               \
  MEMBER(Weapon, 400)               \
  MEMBER(Skull, 500)                \
  MEMBER(Gem, 600)                  \
  MEMBER(Buff, 700)                 \
  MEMBER(DinoEgg, 800)              \
  MEMBER(None, 900)
enum class PickupType : std::int32_t { PICKUP_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::PickupType, PICKUP_TYPE_MEMBERS)
#undef PICKUP_TYPE_MEMBERS
