/*
 * Builds the older resource record from six amounts and converts such a record to the current one.
 * Conversion goes by position and ignores the keys, so the order of the amounts must not change.
 */
#include "game/Infrastructure/PlayerProgress/PlayerResources.h"

#include <algorithm>
#include <cstddef>

#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Infrastructure::PlayerProgress {

using Common::ConstantsAndEnums::PickupType;

PlayerResources::PlayerResources(std::int32_t wood, std::int32_t rocks, std::int32_t bones, std::int32_t skulls,
                                 std::int32_t gems, std::int32_t dinoEgg, float multiplier)
    : values{wood, rocks, bones, skulls, gems, dinoEgg}, multiplier(multiplier) {
  // Same order as the values above, so keys[i] names values[i]: keys[2] is "Bone" and values[2]
  // holds bones.
  for (PickupType kind :
       {PickupType::Wood, PickupType::Rock, PickupType::Bone, PickupType::Skull, PickupType::Gem, PickupType::DinoEgg})
    keys.push_back(Engine::EnumToString(kind));
}

Gameplay::Gathering::Resources PlayerResources::ToResources() const {
  Gameplay::Gathering::Resources resources;
  // The smaller size bounds the copy on both sides: four stored values and six slots give a count
  // of 4.
  const std::size_t count = std::min(values.size(), resources.values.size());
  std::copy_n(values.begin(), count, resources.values.begin());
  return resources;
}

}  // namespace Infrastructure::PlayerProgress
