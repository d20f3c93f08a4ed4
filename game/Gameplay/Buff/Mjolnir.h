#pragma once
// The Mjolnir buff: while it runs, the axe breaks rocks as if they were wood (the perception and
// mining code already test for its timer). Only the timer key exists so far; starting and ending
// the buff go into this class when the buffs are built.
#include "game/Gameplay/Buff/IBuff.h"

namespace Gameplay::Buff {

class Mjolnir : public IBuff {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Mjolnir, IBuff>;
};

}  // namespace Gameplay::Buff
