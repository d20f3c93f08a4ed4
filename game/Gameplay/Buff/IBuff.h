#pragma once
// A timed buff of the player. So far only the key all buff timers share, through which they are
// paused, resumed and stopped together. Activate/Deactivate are not declared yet: they are added
// here with the first buff that has a behaviour.
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Buff {

class IBuff : public Infrastructure::Services::Timer::ITimed {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<IBuff, Infrastructure::Services::Timer::ITimed>;

protected:
  ~IBuff() = default;
};

}  // namespace Gameplay::Buff
