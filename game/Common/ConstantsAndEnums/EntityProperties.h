#pragma once
// Bit flags on an entity. Further members must be powers of two: the game tests them as flags.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class EntityProperties : std::int32_t {
  None = 0,
  SkinLoader = 1,  // the entity loads a random skin when it is spawned
};

[[nodiscard]] constexpr EntityProperties operator|(EntityProperties a, EntityProperties b) noexcept {
  return static_cast<EntityProperties>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

[[nodiscard]] constexpr EntityProperties operator&(EntityProperties a, EntityProperties b) noexcept {
  return static_cast<EntityProperties>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// True when every bit of `flag` is set in `value`; so every value has `None`.
[[nodiscard]] constexpr bool HasFlag(EntityProperties value, EntityProperties flag) noexcept {
  return (value & flag) == flag;
}

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::EntityProperties,
                  {Common::ConstantsAndEnums::EntityProperties::None, "None"},
                  {Common::ConstantsAndEnums::EntityProperties::SkinLoader, "SkinLoader"})
