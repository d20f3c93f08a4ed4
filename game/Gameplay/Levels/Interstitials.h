#pragma once
// How a level load asks for an interstitial advertisement between two levels. The ads manager
// answers unless a test double is installed.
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
  // Installs a test double; null restores the ads manager.
  static void Install(IInterstitials* ads) noexcept { _installed = ads; }

  // Between `previous` (None when there is none) and `next`: Hub to Forest, and any load into or
  // out of the battle zone.
  [[nodiscard]] static bool IsDue(Common::ConstantsAndEnums::LevelName previous,
                                  Common::ConstantsAndEnums::LevelName next) noexcept;

private:
  static inline IInterstitials* _installed = nullptr;
};

}  // namespace Gameplay::Levels
