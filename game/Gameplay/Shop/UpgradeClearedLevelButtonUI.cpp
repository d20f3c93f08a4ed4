/*
 * Hides the button's window at once before a rewarded view and shows it again at once if no reward
 * comes. After a reward nothing here brings it back. Without a fade screen both hooks do nothing.
 */
#include "game/Gameplay/Shop/UpgradeClearedLevelButtonUI.h"

#include "engine/Reflection/Reflection.h"
#include "game/GameUI/FadeScreen.h"

namespace Gameplay::Shop {

void UpgradeClearedLevelButtonUI::BeforeRewarded() {
  if (GameUI::FadeScreen* fade = fadeCanvas.Get()) fade->FadeOutInstant();
}

void UpgradeClearedLevelButtonUI::AfterNoReward() {
  if (GameUI::FadeScreen* fade = fadeCanvas.Get()) fade->FadeInInstant();
}

void UpgradeClearedLevelButtonUI::Reflect(Engine::TypeBuilder<UpgradeClearedLevelButtonUI>& t) {
  t.Base<ShopButtonUI>().Field("fadeCanvas", &UpgradeClearedLevelButtonUI::fadeCanvas);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::UpgradeClearedLevelButtonUI, "UpgradeClearedLevelButtonUI")
