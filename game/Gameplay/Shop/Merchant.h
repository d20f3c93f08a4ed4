#pragma once
// The travelling merchant. Only its keys exist so far (the appearance timer and the level-entry
// counter the services use). The merchant's behaviour - appearing, its offers - is not built; it
// becomes this class's behaviour with the shop's merchant counter.
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Shop {

class Merchant : public Infrastructure::Services::Timer::ITimed, public Infrastructure::Services::Timer::ICounted {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Merchant, Infrastructure::Services::Timer::ITimed,
                                                                   Infrastructure::Services::Timer::ICounted>;
};

}  // namespace Gameplay::Shop
