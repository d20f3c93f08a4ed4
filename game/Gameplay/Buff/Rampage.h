#pragma once
// The Rampage buff. For now only the key of its timer; the component (weapon amplification and
// the "Rampage" animator flag) grows here later.
#include "game/Gameplay/Buff/IBuff.h"

namespace Gameplay::Buff {

class Rampage : public IBuff {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Rampage, IBuff>;
};

}  // namespace Gameplay::Buff
