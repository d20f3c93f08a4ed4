#pragma once
// A timed buff of the player. For now only the common key of all buff timers, through which they
// are paused, resumed and stopped together; Activate/Deactivate join here with the buffs.
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Buff {

class IBuff : public Infrastructure::Services::Timer::ITimed {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<IBuff, Infrastructure::Services::Timer::ITimed>;

protected:
  ~IBuff() = default;
};

}  // namespace Gameplay::Buff
