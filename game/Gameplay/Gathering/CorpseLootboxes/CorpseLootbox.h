#pragma once
// The lootbox left where a dinosaur died. Only its keys exist so far (the cooldown timer and the
// level-entry counter, which the timer and counter services already use). The lootbox itself -
// spawning on a corpse, opening, its loot - is not built; it becomes this class's behaviour.
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Gathering::CorpseLootboxes {

class CorpseLootbox : public Infrastructure::Services::Timer::ITimed, public Infrastructure::Services::Timer::ICounted {
public:
  using KeyBases =
      Infrastructure::Services::Timer::KeyDeclaration<CorpseLootbox, Infrastructure::Services::Timer::ITimed,
                                                      Infrastructure::Services::Timer::ICounted>;
};

}  // namespace Gameplay::Gathering::CorpseLootboxes
