/*
 * Registers the two parallel price lists with reflection under their field names, so they can be
 * reached by name.
 */
#include "game/Gameplay/Shop/StagePrice.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Shop {

void StagePrice::Reflect(Engine::TypeBuilder<StagePrice>& t) {
  t.Base<Engine::DataAsset>()
      .Field("resourceTypes", &StagePrice::resourceTypes)
      .Field("resourcePrices", &StagePrice::resourcePrices);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::StagePrice, "StagePrice")
