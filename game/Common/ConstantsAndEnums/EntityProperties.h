#pragma once
// Bit flags on an entity. Further members must be powers of two: the game tests them as flags.

#include <cstdint>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Common::ConstantsAndEnums {

enum class EntityProperties : std::int32_t {
  None = 0,
  SkinLoader = 1,  // the entity loads a random skin when it is spawned
};

using Engine::HasFlag;

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::EntityProperties,
                  {Common::ConstantsAndEnums::EntityProperties::None, "None"},
                  {Common::ConstantsAndEnums::EntityProperties::SkinLoader, "SkinLoader"})
ENGINE_FLAGS(Common::ConstantsAndEnums::EntityProperties);
