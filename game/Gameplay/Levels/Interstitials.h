#pragma once
// How a level load asks for an interstitial advertisement between two levels. The ads manager
// answers once it exists; until then the null answer below lets the load go on at once.
#include <functional>
#include <string_view>

#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Gameplay::Levels {

class IInterstitials {
public:
  virtual ~IInterstitials() = default;
  // Calls `callback` exactly once: at once when no interstitial can be shown, else when it closes.
  virtual void InterstitialShow(std::function<void()> callback, std::string_view placeName) = 0;
};

class Interstitials {
public:
  Interstitials() = delete;

  [[nodiscard]] static IInterstitials& Get();
  // Installs the ads manager (or a test double); null restores the null answer.
  static void Install(IInterstitials* ads) noexcept { _installed = ads; }

  // Between `previous` (None when there is none) and `next`: Hub to Forest, and any load into or
  // out of the battle zone.
  [[nodiscard]] static bool IsDue(Common::ConstantsAndEnums::LevelName previous,
                                  Common::ConstantsAndEnums::LevelName next) noexcept;

private:
  static inline IInterstitials* _installed = nullptr;
};

}  // namespace Gameplay::Levels
