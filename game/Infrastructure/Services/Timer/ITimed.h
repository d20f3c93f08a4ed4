#pragma once
// Marker of every type used as a timer key (buffs, dino-farm feedings, the merchant, villagers,
// corpse lootboxes, the forest invasion). The timer service itself accepts any type.
#include "game/Infrastructure/Services/Timer/KeyType.h"

namespace Infrastructure::Services::Timer {

class ITimed {
public:
  using KeyBases = KeyDeclaration<ITimed>;

protected:
  ~ITimed() = default;
};

}  // namespace Infrastructure::Services::Timer
