#pragma once
// Base names of the saved player stats. Saved records store the integer and keys use the member
// name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

namespace Stats {

enum class StatsBaseNames : std::int32_t {
  AttackDamageLevel = 0,
  AttackSpeedLevel = 100,
  MaxHpLevel = 200,
  Amount = 300,
};

}  // namespace Stats

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::Stats::StatsBaseNames,
                  {Common::ConstantsAndEnums::Stats::StatsBaseNames::AttackDamageLevel, "AttackDamageLevel"},
                  {Common::ConstantsAndEnums::Stats::StatsBaseNames::AttackSpeedLevel, "AttackSpeedLevel"},
                  {Common::ConstantsAndEnums::Stats::StatsBaseNames::MaxHpLevel, "MaxHpLevel"},
                  {Common::ConstantsAndEnums::Stats::StatsBaseNames::Amount, "Amount"})
