#pragma once
// The location upgrade button of a level's clear window: a shop button whose window fades away
// while a rewarded view plays and comes back when the view ends without reward.
#include "game/Gameplay/Shop/ShopButtonUI.h"

namespace GameUI {
class FadeScreen;
}

namespace Gameplay::Shop {

class UpgradeClearedLevelButtonUI final : public ShopButtonUI {
public:
  Engine::Ref<GameUI::FadeScreen> fadeCanvas;

  static void Reflect(Engine::TypeBuilder<UpgradeClearedLevelButtonUI>& t);

protected:
  void BeforeRewarded() override;
  void AfterNoReward() override;
  [[nodiscard]] bool LogsRewardedShow() const override { return false; }
};

}  // namespace Gameplay::Shop
