#pragma once
// The outdoor gathering locations that have totems and clear canvases. Saved records store the
// integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define GATHERING_LOCATION_TYPE_MEMBERS(MEMBER) \
  MEMBER(Forest, 0)                             \
  MEMBER(Mountains, 1)                          \
  MEMBER(BattleZone, 2)
enum class GatheringLocationType : std::int32_t { GATHERING_LOCATION_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::GatheringLocationType, GATHERING_LOCATION_TYPE_MEMBERS)
#undef GATHERING_LOCATION_TYPE_MEMBERS
