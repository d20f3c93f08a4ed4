#pragma once
// The player's stock: one amount per resource kind, saved as {"values": [six integers]}.
// Amounts are not clamped; spending more than is held leaves a negative amount.
#include <array>
#include <cstdint>

namespace Gameplay::Gathering {

struct Resources {
  // Number of kinds (the name is spelled so throughout the game).
  static constexpr int Lenght = 6;

  // Index order is fixed by the saved form: 0 Wood, 1 Rock, 2 Bone, 3 Skull, 4 Gem, 5 DinoEgg.
  std::array<std::int32_t, Lenght> values{};

  // The saved members, in the order they are written.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("values", &Resources::values);
  }
};

}  // namespace Gameplay::Gathering
