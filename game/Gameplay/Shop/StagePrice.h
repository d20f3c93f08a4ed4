#pragma once
// The price of one stage when no formulas are used: entry i of resourcePrices is the price of
// kind i of resourceTypes (a kind may appear more than once).
#include <vector>

#include "engine/Content/DataAsset.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Shop {

class StagePrice final : public Engine::DataAsset {
public:
  std::vector<Common::ConstantsAndEnums::PickupType> resourceTypes;
  std::vector<Common::DataStructures::NumberVariables::IntReference> resourcePrices;

  static void Reflect(Engine::TypeBuilder<StagePrice>& t);
};

}  // namespace Gameplay::Shop
