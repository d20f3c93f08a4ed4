#pragma once
// The game's haptic feedback kinds.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

enum class MyHapticTypes : std::int32_t {
  LightImpact = 0,
  Selection = 1,
  Failure = 2,
};

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES(Common::ConstantsAndEnums::MyHapticTypes,
                  {Common::ConstantsAndEnums::MyHapticTypes::LightImpact, "LightImpact"},
                  {Common::ConstantsAndEnums::MyHapticTypes::Selection, "Selection"},
                  {Common::ConstantsAndEnums::MyHapticTypes::Failure, "Failure"})
