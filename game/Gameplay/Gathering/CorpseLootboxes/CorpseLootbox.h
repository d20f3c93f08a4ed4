#pragma once
// The lootbox left where a dinosaur died. For now only the key of the corpse-lootbox cooldown
// timer and level-entry counter; its component behaviour grows here later.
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
