#pragma once
// How an item spawner picks the visual of its pickups among its variants.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Gameplay::Shop {

#define VISUAL_SELECTION_TYPE_MEMBERS(MEMBER) \
  MEMBER(First, 0)                            \
  MEMBER(Random, 1)
enum class VisualSelectionType : std::int32_t { VISUAL_SELECTION_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Gameplay::Shop

ENGINE_ENUM_NAMES_OF(Gameplay::Shop::VisualSelectionType, VISUAL_SELECTION_TYPE_MEMBERS)
#undef VISUAL_SELECTION_TYPE_MEMBERS
