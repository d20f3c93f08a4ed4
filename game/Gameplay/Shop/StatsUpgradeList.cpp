/*
 * Registers the target and stat lists with reflection as two separate fields, which carry no
 * pairing beyond their matching positions.
 */
#include "game/Gameplay/Shop/StatsUpgradeList.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Shop {

void StatsUpgradeList::Reflect(Engine::TypeBuilder<StatsUpgradeList>& t) {
  t.Base<Engine::DataAsset>()
      .Field("upgradeWho", &StatsUpgradeList::upgradeWho)
      .Field("upgradeWhat", &StatsUpgradeList::upgradeWhat);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::StatsUpgradeList, "StatsUpgradeList")
