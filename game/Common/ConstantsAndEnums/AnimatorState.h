/*
 * Builds an enumeration and its name table from one member list, so a new state is added in a
 * single place. A value-initialised state is `Unknown`, because that member is 0.
 */
#pragma once
// Coarse state reported by animated characters.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define ANIMATOR_STATE_MEMBERS(MEMBER) \
  MEMBER(Unknown, 0)                   \
  MEMBER(Attack, 100)                  \
  MEMBER(Locomotion, 200)              \
  MEMBER(Died, 300)                    \
  MEMBER(Roar, 400)
enum class AnimatorState : std::int32_t { ANIMATOR_STATE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::AnimatorState, ANIMATOR_STATE_MEMBERS)
#undef ANIMATOR_STATE_MEMBERS
