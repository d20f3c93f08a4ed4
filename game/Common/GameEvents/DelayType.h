#pragma once
// How a delayed listener counts its delay. Stored as the integer in content.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::GameEvents {

enum class DelayType : std::int32_t {
  Seconds = 0,  // scaled seconds
  Frames = 1,
};

}  // namespace Common::GameEvents

ENGINE_ENUM_NAMES(Common::GameEvents::DelayType, {Common::GameEvents::DelayType::Seconds, "Seconds"},
                  {Common::GameEvents::DelayType::Frames, "Frames"})
