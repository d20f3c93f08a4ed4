#pragma once
// Something bought with resources: the shop items implement it so the resource manager can watch
// one of them and say when it becomes affordable.
#include <cstdint>
#include <map>

#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Gameplay::Gathering {

class IPricedItem {
public:
  virtual ~IPricedItem() = default;
  // The amount of each kind the item costs, resource kinds only; an empty table costs nothing.
  [[nodiscard]] virtual std::map<Common::ConstantsAndEnums::PickupType, std::int32_t> GetPriceTable() const = 0;
};

}  // namespace Gameplay::Gathering
