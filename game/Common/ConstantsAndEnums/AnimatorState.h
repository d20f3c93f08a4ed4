#pragma once
// Coarse state reported by animated characters.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class AnimatorState : std::int32_t {
  Unknown = 0,
  Attack = 100,
  Locomotion = 200,
  Died = 300,
  Roar = 400,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::AnimatorState,
                  {Common::ConstantsAndEnums::AnimatorState::Unknown, "Unknown"},
                  {Common::ConstantsAndEnums::AnimatorState::Attack, "Attack"},
                  {Common::ConstantsAndEnums::AnimatorState::Locomotion, "Locomotion"},
                  {Common::ConstantsAndEnums::AnimatorState::Died, "Died"},
                  {Common::ConstantsAndEnums::AnimatorState::Roar, "Roar"})
