/*
 * Builds an enumeration and its name table from one member list, so the two stay in step. A
 * value-initialised kind is `LightImpact`, since no member stands for "none".
 */
#pragma once
// The game's haptic feedback kinds.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define MY_HAPTIC_TYPES_MEMBERS(MEMBER) \
  MEMBER(LightImpact, 0)                \
  MEMBER(Selection, 1)                  \
  MEMBER(Failure, 2)
enum class MyHapticTypes : std::int32_t { MY_HAPTIC_TYPES_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::MyHapticTypes, MY_HAPTIC_TYPES_MEMBERS)
#undef MY_HAPTIC_TYPES_MEMBERS
