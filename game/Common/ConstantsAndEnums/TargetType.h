#pragma once
// Kind of thing that can be searched for, hit or counted (carried by health and by search targets).
// Saved records store the integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define TARGET_TYPE_MEMBERS(MEMBER) \
  MEMBER(Player, 0)                 \
  MEMBER(CreatureSmall, 1)          \
  MEMBER(CreatureMedium, 2)         \
  MEMBER(CreatureGiant, 3)          \
  MEMBER(TRex, 300)                 \
  MEMBER(PickUpVisual, 400)         \
  MEMBER(Rock, 500)                 \
  MEMBER(FruitShrub, 550)           \
  MEMBER(Lootbox, 600)              \
  MEMBER(Building, 700)             \
  MEMBER(NPCHumanoid, 800)          \
  MEMBER(EnemyBuilding, 900)        \
  MEMBER(None, 2147483647) /* INT32_MAX, so every real kind compares below None */
enum class TargetType : std::int32_t { TARGET_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::TargetType, TARGET_TYPE_MEMBERS)
#undef TARGET_TYPE_MEMBERS
