/*
 * Swaps a shop button between a free item and its usual one, and remembers in the world triggers
 * that the free one was taken. Start activates the free offer if its flag is still unset.
 * DeactivateFreeOffer ends it for good by restoring the usual item and then saving the flag, while
 * ActivateUsualOffer alone saves nothing, so the offer returns at the next Start.
 * _isFreeOfferActive makes repeated calls in either direction harmless to the button and the glow.
 */
#include "game/Gameplay/Shop/TutorialOffer.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/TweenShortcuts.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Shop/ShopButtonUI.h"
#include "game/Gameplay/Shop/ShopItem.h"

namespace Gameplay::Shop {

using Common::ConstantsAndEnums::ItemType;

// Reading and saving both take the flag's name from here, so they cannot disagree. The strings
// must match the names WorldProgress looks up: a name it has no value for reads as already used,
// and the offer would not appear.
std::optional<std::string_view> TutorialOffer::UsedFlag(ItemType type) {
  switch (type) {
    case ItemType::HealthUp:
      return "isHealthUpFreeOfferUsed";
    case ItemType::SpeedUp:
      return "isSpeedUpFreeOfferUsed";
    case ItemType::ForestUp:
      return "isForestTotemFreeOfferUsed";
    case ItemType::BattleZoneUp:
      return "isBattleZoneTotemFreeOfferUsed";
    case ItemType::Rampage:
      return "isRampageFreeOfferUsed";
    case ItemType::RaftTravelToTRexIsland:
      return "isRaftTravelToTRexIslandFreeOfferUsed";
    default:
      return std::nullopt;
  }
}

void TutorialOffer::Start() {
  if (TutorialOfferNotUsed(Levels::WorldProgress::Get().WorldTriggers())) ActivateFreeOffer();
}

// Both doubtful cases end as "used": an item kind without a flag, and a flag whose value cannot be
// read. The button then keeps the item it was set up with.
bool TutorialOffer::TutorialOfferNotUsed(const Tutorial::WorldTriggers& worldTriggers) const {
  const auto flag = UsedFlag(itemType);
  return flag && !Levels::WorldProgress::Flag(worldTriggers, *flag).value_or(true);
}

// The used flag is not checked here; Start does that before calling.
void TutorialOffer::ActivateFreeOffer() {
  if (_isFreeOfferActive) return;
  if (ShopButtonUI* button = shopButton.Get()) button->SetShopItem(tutorialItem.Get());
  _isFreeOfferActive = true;
  Glow();
  if (Engine::GameObject* price = adFreePrice.Get()) price->SetActive(false);
}

void TutorialOffer::ActivateUsualOffer() {
  if (!_isFreeOfferActive) return;
  if (ShopButtonUI* button = shopButton.Get()) button->SetShopItem(usualItem.Get());
  _isFreeOfferActive = false;
  if (Engine::GameObject* price = adFreePrice.Get()) price->SetActive(true);
  StopGlow();
}

// Without an active free offer nothing is saved, so a success callback from buying the usual item
// does not touch the flag.
void TutorialOffer::DeactivateFreeOffer() {
  if (!_isFreeOfferActive) return;
  ActivateUsualOffer();
  SaveFreeOfferUsed();
}

void TutorialOffer::SaveFreeOfferUsed() {
  auto& progress = Levels::WorldProgress::Get();
  if (const auto flag = UsedFlag(itemType)) {
    Levels::WorldProgress::SetFlag(progress.WorldTriggers(), *flag, true);
    if (itemType == ItemType::Rampage) Engine::Log::Info("Rampage tutorial item bought");
  }
  // Setting the flag changes only the triggers held by WorldProgress; this call is what saves
  // them.
  progress.SaveWorldTriggers();
}

void TutorialOffer::Glow() {
  // An earlier glow must end first, which also restores the background. Otherwise the colour
  // remembered below would be one caught in the middle of a fade.
  StopGlow();
  Engine::Image* background = backgroundToAnimate.Get();
  if (!background) return;
  _rememberedColor = background->color;
  glm::vec4 opaque = _rememberedColor;
  opaque.w = 1.0f;
  background->color = opaque;
  // One cycle is two equal halves: with a duration of 2, one second to white and one second back
  // to the opaque colour.
  const float half = flexAnimationDuration.Value() / 2.0f;
  Engine::Sequence glow = Engine::Tweens::NewSequence();
  glow.Append(Engine::Tweens::Color(*background, glm::vec4(1.0f), half).SetEase(Engine::Ease::Linear));
  glow.Append(Engine::Tweens::Color(*background, opaque, half).SetEase(Engine::Ease::Linear));
  glow.SetLoops(-1);
  _glow = glow;
}

// The tween is killed before the colour is restored, so it cannot write over it afterwards. The
// remembered colour has its original alpha, unlike the opaque one used during the glow. Without an
// active glow the background is left alone, since nothing valid may have been remembered yet.
void TutorialOffer::StopGlow() {
  if (!_glow.IsActive()) return;
  _glow.Kill();
  if (Engine::Image* background = backgroundToAnimate.Get()) background->color = _rememberedColor;
}

void TutorialOffer::Reflect(Engine::TypeBuilder<TutorialOffer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("tutorialItem", &TutorialOffer::tutorialItem)
      .Field("usualItem", &TutorialOffer::usualItem)
      .Field("shopButton", &TutorialOffer::shopButton)
      .Field("backgroundToAnimate", &TutorialOffer::backgroundToAnimate)
      .Field("adFreePrice", &TutorialOffer::adFreePrice)
      .Field("itemType", &TutorialOffer::itemType)
      .Field("flexAnimationDuration", &TutorialOffer::flexAnimationDuration)
      .Method("ActivateFreeOffer", &TutorialOffer::ActivateFreeOffer)
      .Method("ActivateUsualOffer", &TutorialOffer::ActivateUsualOffer)
      .Method("DeactivateFreeOffer", &TutorialOffer::DeactivateFreeOffer);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::TutorialOffer, "TutorialOffer")
