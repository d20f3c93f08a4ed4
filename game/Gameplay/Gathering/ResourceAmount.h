#pragma once
// How much a resource source or a spawner gives: a designer range of two numbers.
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/TRange.h"

namespace Gameplay::Gathering {

using ResourceAmount =
    Common::DataStructures::NumberVariables::TRange<Common::DataStructures::NumberVariables::NumericReference>;

}  // namespace Gameplay::Gathering
