#pragma once
// Which trigger contacts a TriggerListener answers; flags ("Enter|Exit" or 3 in content).
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::GameEvents {

enum class TriggerType : std::int32_t {
  None = 0,
  Enter = 1,
  Exit = 2,
  Stay = 4,  // accepted in content; no contact answers it
};

[[nodiscard]] constexpr bool HasFlag(TriggerType value, TriggerType flag) noexcept {
  return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}
[[nodiscard]] constexpr TriggerType operator|(TriggerType a, TriggerType b) noexcept {
  return static_cast<TriggerType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Common::GameEvents

ENGINE_ENUM_NAMES(Common::GameEvents::TriggerType, {Common::GameEvents::TriggerType::None, "None"},
                  {Common::GameEvents::TriggerType::Enter, "Enter"}, {Common::GameEvents::TriggerType::Exit, "Exit"},
                  {Common::GameEvents::TriggerType::Stay, "Stay"})
