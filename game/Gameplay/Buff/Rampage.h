#pragma once
// The Rampage buff. Only its timer key exists so far, so the timer service can pause and stop it
// with the other buffs. What it does while it runs (weapon amplification and the "Rampage"
// animator flag) is not built; it goes into this class when the buffs are.
#include "game/Gameplay/Buff/IBuff.h"

namespace Gameplay::Buff {

class Rampage : public IBuff {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Rampage, IBuff>;
};

}  // namespace Gameplay::Buff
