#pragma once
// Marker of every type used as a level-entry counter key. The counter service itself accepts any
// type.
#include "game/Infrastructure/Services/Timer/KeyType.h"

namespace Infrastructure::Services::Timer {

class ICounted {
public:
  using KeyBases = KeyDeclaration<ICounted>;

protected:
  ~ICounted() = default;
};

}  // namespace Infrastructure::Services::Timer
