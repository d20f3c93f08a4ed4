#pragma once
// The travelling merchant. For now only the key of the merchant's appearance timer and
// level-entry counter; its component behaviour grows here later.
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Gameplay::Shop {

class Merchant : public Infrastructure::Services::Timer::ITimed, public Infrastructure::Services::Timer::ICounted {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Merchant, Infrastructure::Services::Timer::ITimed,
                                                                   Infrastructure::Services::Timer::ICounted>;
};

}  // namespace Gameplay::Shop
