#pragma once
// The wandering villager. Only its keys exist so far (the villager spawn timer and the level-entry
// counter). Its behaviour - walking, gathering, fleeing - is not built; it becomes this class's
// behaviour with the villagers' state machine.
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
