#pragma once
// The Mjolnir buff. For now only the key of its timer: while it runs, the axe breaks rocks as if
// they were wood. The component grows here later.
#include "game/Gameplay/Buff/IBuff.h"

namespace Gameplay::Buff {

class Mjolnir : public IBuff {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Mjolnir, IBuff>;
};

}  // namespace Gameplay::Buff
