/*
 * Routes a request for an interstitial to the installed object or, without one, to an adapter over
 * the static ads manager, and tells from two level names whether one is due.
 */
#include "game/Gameplay/Levels/Interstitials.h"

#include "game/Harbinvale/MyAds/MyAdsManager.h"

namespace Gameplay::Levels {
namespace {
// The ads manager decides; without one the callback runs at once.
class AdsManagerInterstitials final : public IInterstitials {
public:
  void InterstitialShow(std::function<void()> callback, std::string_view placeName) override {
    Harbinvale::MyAds::MyAdsManager::InterstitialShow(std::move(callback), placeName);
  }
};
}  // namespace

IInterstitials& Interstitials::Get() {
  // Built on the first call and shared by later ones, so the returned reference outlives the call.
  static AdsManagerInterstitials ads;
  return _installed ? *_installed : ads;
}

bool Interstitials::IsDue(Common::ConstantsAndEnums::LevelName previous,
                          Common::ConstantsAndEnums::LevelName next) noexcept {
  using Common::ConstantsAndEnums::LevelName;
  // This rule works in one direction: Forest back to Hub matches neither line and gives false.
  if (previous == LevelName::Hub && next == LevelName::Forest) return true;
  return previous == LevelName::BattleZone || next == LevelName::BattleZone;
}

}  // namespace Gameplay::Levels
