#pragma once
// The resource record of older saves, stored under "PlayerResources". It is read once, to migrate
// its amounts into the current record, and never written again.
#include <cstdint>
#include <string>
#include <vector>

#include "game/Gameplay/Gathering/Resources.h"

namespace Infrastructure::PlayerProgress {

struct PlayerResources {
  std::vector<std::string> keys;     // the kind names "Wood" ... "DinoEgg"; not used by the migration
  std::vector<std::int32_t> values;  // the amounts, in the order of `keys`
  float multiplier = 1.0f;           // not used by the migration

  PlayerResources() = default;
  PlayerResources(std::int32_t wood, std::int32_t rocks, std::int32_t bones, std::int32_t skulls, std::int32_t gems,
                  std::int32_t dinoEgg, float multiplier);

  // Amount i of the result is values[i]. A record with fewer than six values (never written by a
  // released build) copies what it has and leaves the rest at 0; extra values are dropped.
  [[nodiscard]] Gameplay::Gathering::Resources ToResources() const;

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("keys", &PlayerResources::keys);
    visit("values", &PlayerResources::values);
    visit("multiplier", &PlayerResources::multiplier);
  }
};

}  // namespace Infrastructure::PlayerProgress
