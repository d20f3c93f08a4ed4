#pragma once
// The wandering villager. For now only the key of the villager spawn timer and level-entry
// counter; its component behaviour grows here later.
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Enemies::NPC {

class NPCController : public Infrastructure::Services::Timer::ITimed, public Infrastructure::Services::Timer::ICounted {
public:
  using KeyBases =
      Infrastructure::Services::Timer::KeyDeclaration<NPCController, Infrastructure::Services::Timer::ITimed,
                                                      Infrastructure::Services::Timer::ICounted>;
};

}  // namespace Gameplay::Enemies::NPC
