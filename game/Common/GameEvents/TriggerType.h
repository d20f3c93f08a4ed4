#pragma once
// Which trigger contacts a TriggerListener answers; flags ("Enter|Exit" or 3 in content).
#include <cstdint>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Common::GameEvents {

#define TRIGGER_TYPE_MEMBERS(MEMBER) \
  MEMBER(None, 0)                    \
  MEMBER(Enter, 1)                   \
  MEMBER(Exit, 2)                    \
  MEMBER(Stay, 4) /* accepted in content; no contact answers it */
enum class TriggerType : std::int32_t { TRIGGER_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

using Engine::HasFlag;

}  // namespace Common::GameEvents

ENGINE_ENUM_NAMES_OF(Common::GameEvents::TriggerType, TRIGGER_TYPE_MEMBERS)
#undef TRIGGER_TYPE_MEMBERS
ENGINE_FLAGS(Common::GameEvents::TriggerType);
