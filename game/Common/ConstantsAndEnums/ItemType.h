#pragma once
// What a shop item grants. Saved records store the integer and keys use the member name: neither
// may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define ITEM_TYPE_MEMBERS(MEMBER) \
  MEMBER(Heal, 0)                 \
  MEMBER(HealthUp, 1)             \
  MEMBER(DamageUp, 2)             \
  MEMBER(SpeedUp, 3)              \
  MEMBER(ForestUp, 4)             \
  MEMBER(BattleZoneUp, 5)         \
  MEMBER(Rampage, 6)              \
  MEMBER(Mjolnir, 7)              \
  MEMBER(PotionRegeneration, 8)   \
  MEMBER(RaftTravelToTRexIsland, 9)
enum class ItemType : std::int32_t { ITEM_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::ItemType, ITEM_TYPE_MEMBERS)
#undef ITEM_TYPE_MEMBERS
