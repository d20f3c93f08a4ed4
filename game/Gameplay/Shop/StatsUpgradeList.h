#pragma once
// Which target kind gets which stat from an upgrade, entry by entry (upgradeWhat is kept at the
// length of upgradeWho). Designer documentation: nothing in the game reads it.
#include <vector>

#include "engine/Content/DataAsset.h"
#include "game/Common/ConstantsAndEnums/StatsBaseNames.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Shop {

class StatsUpgradeList final : public Engine::DataAsset {
public:
  std::vector<Common::ConstantsAndEnums::TargetType> upgradeWho;
  std::vector<Common::ConstantsAndEnums::Stats::StatsBaseNames> upgradeWhat;

  static void Reflect(Engine::TypeBuilder<StatsUpgradeList>& t);
};

}  // namespace Gameplay::Shop
