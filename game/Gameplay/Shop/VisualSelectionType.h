#pragma once
// How an item spawner picks the visual of its pickups among its variants.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Gameplay::Shop {

enum class VisualSelectionType : std::int32_t {
  First = 0,
  Random = 1,
};

}  // namespace Gameplay::Shop

ENGINE_ENUM_NAMES(Gameplay::Shop::VisualSelectionType, {Gameplay::Shop::VisualSelectionType::First, "First"},
                  {Gameplay::Shop::VisualSelectionType::Random, "Random"})
