#pragma once
// Base names of the saved player stats. Saved records store the integer and keys use the member
// name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

namespace Stats {

#define STATS_BASE_NAMES_MEMBERS(MEMBER) \
  MEMBER(AttackDamageLevel, 0)           \
  MEMBER(AttackSpeedLevel, 100)          \
  MEMBER(MaxHpLevel, 200)                \
  MEMBER(Amount, 300)
enum class StatsBaseNames : std::int32_t { STATS_BASE_NAMES_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Stats

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::Stats::StatsBaseNames, STATS_BASE_NAMES_MEMBERS)
#undef STATS_BASE_NAMES_MEMBERS
