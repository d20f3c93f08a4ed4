#pragma once
// The player's steering input: a deflection in -1..1 on each screen axis, zero when released.
#include "game/Infrastructure/Services/IService.h"

namespace Gameplay::Player {

class IInputService : public virtual Infrastructure::Services::IService {
public:
  [[nodiscard]] virtual float Horizontal() const = 0;
  [[nodiscard]] virtual float Vertical() const = 0;
  // Shows the control; it takes touches again.
  virtual void EnableInput() = 0;
  // Hides the control and drops any deflection in progress.
  virtual void DisableInput() = 0;
};

}  // namespace Gameplay::Player
