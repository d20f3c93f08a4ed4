#pragma once
// Which trigger contacts a TriggerListener answers; flags ("Enter|Exit" or 3 in content).
#include <cstdint>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Common::GameEvents {

enum class TriggerType : std::int32_t {
  None = 0,
  Enter = 1,
  Exit = 2,
  Stay = 4,  // accepted in content; no contact answers it
};

using Engine::HasFlag;

}  // namespace Common::GameEvents

ENGINE_ENUM_NAMES(Common::GameEvents::TriggerType, {Common::GameEvents::TriggerType::None, "None"},
                  {Common::GameEvents::TriggerType::Enter, "Enter"}, {Common::GameEvents::TriggerType::Exit, "Exit"},
                  {Common::GameEvents::TriggerType::Stay, "Stay"})
ENGINE_FLAGS(Common::GameEvents::TriggerType);
