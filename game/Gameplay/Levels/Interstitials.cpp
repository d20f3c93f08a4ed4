#include "game/Gameplay/Levels/Interstitials.h"

#include <string>

#include "engine/Core/Log.h"

namespace Gameplay::Levels {
namespace {
class NoInterstitials final : public IInterstitials {
public:
  void InterstitialShow(std::function<void()> callback, std::string_view placeName) override {
    Engine::Log::Debug("Interstitial at " + std::string(placeName) +
                       ": advertisements are not built yet; none is shown");
    if (callback) callback();
  }
};
}  // namespace

IInterstitials& Interstitials::Get() {
  static NoInterstitials none;
  return _installed ? *_installed : none;
}

bool Interstitials::IsDue(Common::ConstantsAndEnums::LevelName previous,
                          Common::ConstantsAndEnums::LevelName next) noexcept {
  using Common::ConstantsAndEnums::LevelName;
  if (previous == LevelName::Hub && next == LevelName::Forest) return true;
  return previous == LevelName::BattleZone || next == LevelName::BattleZone;
}

}  // namespace Gameplay::Levels
