#pragma once
// Bit flags on an entity. Further members must be powers of two: the game tests them as flags.

#include <cstdint>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Flags.h"

namespace Common::ConstantsAndEnums {

#define ENTITY_PROPERTIES_MEMBERS(MEMBER) \
  MEMBER(None, 0)                         \
  MEMBER(SkinLoader, 1) /* the entity loads a random skin when it is spawned */
enum class EntityProperties : std::int32_t { ENTITY_PROPERTIES_MEMBERS(ENGINE_ENUM_MEMBER) };

using Engine::HasFlag;

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::EntityProperties, ENTITY_PROPERTIES_MEMBERS)
#undef ENTITY_PROPERTIES_MEMBERS
ENGINE_FLAGS(Common::ConstantsAndEnums::EntityProperties);
