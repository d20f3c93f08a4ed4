#pragma once
// The outdoor gathering locations that have totems and clear canvases. Saved records store the
// integer and keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class GatheringLocationType : std::int32_t {
  Forest = 0,
  Mountains = 1,
  BattleZone = 2,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::GatheringLocationType,
                  {Common::ConstantsAndEnums::GatheringLocationType::Forest, "Forest"},
                  {Common::ConstantsAndEnums::GatheringLocationType::Mountains, "Mountains"},
                  {Common::ConstantsAndEnums::GatheringLocationType::BattleZone, "BattleZone"})
