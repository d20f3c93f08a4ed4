#pragma once
// How a delayed listener counts its delay. Stored as the integer in content.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::GameEvents {

#define DELAY_TYPE_MEMBERS(MEMBER)        \
  MEMBER(Seconds, 0) /* scaled seconds */ \
  MEMBER(Frames, 1)
enum class DelayType : std::int32_t { DELAY_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::GameEvents

ENGINE_ENUM_NAMES_OF(Common::GameEvents::DelayType, DELAY_TYPE_MEMBERS)
#undef DELAY_TYPE_MEMBERS
