/*
 * Drives a shop button by polling: Update first retires a maxed-out button in favour of its
 * dependents, then redraws prices, level and pressability from the item. A press enters OnClick,
 * which buys directly or goes through ShowRewarded, whose answer arrives as a callback and ends in
 * BuyItemWithAd or BuyItemFreeForAd. _waitingForAd and _adRequest tie that answer to the request
 * that asked for it. Callbacks capture an Engine::Ref and test it first, so one that comes after
 * the button is gone does not touch it. Canvas and click subscriptions last until OnDestroy, while
 * the rewarded availability one is dropped on disable.
 */
#include "game/Gameplay/Shop/ShopButtonUI.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphics.h"
#include "game/GameUI/MyButton.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Shop/CanvasController.h"
#include "game/Gameplay/Shop/RewardedOffers.h"
#include "game/Gameplay/Shop/ShopItem.h"
#include "game/Gameplay/Shop/UpgradeItem.h"

namespace Gameplay::Shop {

// Slot i must name the same resource as slot i of PriceBars and as index i of Resources::GetIndex,
// because UpdatePrices uses one index for both arrays. An unassigned reference gives a null entry,
// which the users test for.
std::array<Engine::Text*, 6> ShopButtonUI::PriceTexts() const {
  return {woodPriceText.Get(),  rockPriceText.Get(), bonePriceText.Get(),
          skullPriceText.Get(), gemPriceText.Get(),  dinoEggPriceText.Get()};
}

std::array<Engine::GameObject*, 6> ShopButtonUI::PriceBars() const {
  return {woodPriceBar.Get(),  rockPriceBar.Get(), bonePriceBar.Get(),
          skullPriceBar.Get(), gemPriceBar.Get(),  dinoEggPriceBar.Get()};
}

void ShopButtonUI::Awake() {
  Engine::Ref<ShopButtonUI> self(this);
  if (CanvasController* controller = canvasEnablerDisabler.Get()) {
    _shown = controller->OnShow.Subscribe([self] {
      if (self) self->SetEnabled(true);
    });
    _hidden = controller->OnHide.Subscribe([self] {
      if (self) self->SetEnabled(false);
    });
  }
  if (GameUI::MyButton* button = myButton.Get())
    _onClick = button->OnClick.Subscribe([self] {
      if (self) self->OnClick();
    });
}

// Sets the control and the cached _isInteractive to the same state. UpdateUI calls SetInteractive
// on a change of that cache, so if the two began out of step the control could keep the wrong
// state.
void ShopButtonUI::Start() {
  if (GameUI::MyButton* button = myButton.Get()) button->SetInteractable(false);
  _isInteractive = false;
  if (Engine::Image* icon = adIcon.Get()) icon->gameObject()->SetActive(item && item->isAdWatchRequired);
}

void ShopButtonUI::OnEnable() {
  FollowRewarded();
}

// The canvas subscriptions stay alive here on purpose: OnHide disables this component, and OnShow
// must still reach it to enable it again.
void ShopButtonUI::OnDisable() {
  _rewardedAvailability.Reset();
}

void ShopButtonUI::OnDestroy() {
  _rewardedAvailability.Reset();
  _onClick.Reset();
  _shown.Reset();
  _hidden.Reset();
}

// Drops the old subscription before any early return, so a button whose item was removed, maxed
// out or swapped for one without advertisements stops hearing about availability.
void ShopButtonUI::FollowRewarded() {
  _rewardedAvailability.Reset();
  ShopItem* sold = item.Get();
  if (!sold || sold->IsMaxLevel()) return;
  if (!sold->isAdWatchRequired && !sold->useFreeOfferWhenNotEnoughResourcesEverySecondTime) return;
  Engine::Ref<ShopButtonUI> self(this);
  _rewardedAvailability = RewardedOffers::Follow([self](bool loaded) {
    if (self) self->RewardedLoaded(loaded);
  });
}

void ShopButtonUI::SetShopItem(ShopItem* newItem) {
  item = Engine::Ref<ShopItem>(newItem);
  // A disabled button needs nothing here, since OnEnable follows the new item later.
  if (isActiveAndEnabled()) FollowRewarded();
}

void ShopButtonUI::Update() {
  TryToActivateNextButtons();
  // The call above may have just deactivated this object, in which case there is nothing left to
  // redraw.
  if (gameObject()->activeInHierarchy()) UpdateUI();
}

bool ShopButtonUI::CheckResourcesAvailability() const {
  const ShopItem* sold = item.Get();
  return sold && Gathering::ResourcesManager::IsEnoughResources(*sold);
}

std::string ShopButtonUI::PlaceName() const {
  return gameObject()->name() + " Free Offer";
}

// Chooses by price first, then by advertisement. Affordable and plain buys at once; affordable
// with isAdWatchRequired shows a view and still charges the price after the reward; unaffordable
// with an armed offer shows a view and charges nothing. An unaffordable item without an armed
// offer ignores the press.
void ShopButtonUI::OnClick() {
  ShopItem* sold = item.Get();
  if (!sold) {
    Engine::Log::Error(fmt::format("Shop button '{}' sells nothing.", gameObject()->name()));
    return;
  }
  // The raw control refuses a press while it is not interactable; one view at a time.
  if (const Engine::Button* control = buttonScript.Get(); control && !control->IsInteractable()) return;
  if (_waitingForAd) return;
  const bool affordable = CheckResourcesAvailability();
  if (affordable && !sold->isAdWatchRequired) {
    BuyItemUsual();
  } else if (affordable) {
    ShowRewarded(AdPurchase::Paid);
  } else if (sold->IsAdOfferAvailable()) {
    ShowRewarded(AdPurchase::Free);
  }
}

void ShopButtonUI::ShowRewarded(AdPurchase purchase) {
  BeforeRewarded();
  Levels::TimeStopper::PauseImportantTimers();
  if (purchase == AdPurchase::Free && LogsRewardedShow()) Engine::Log::Info("Show rewarded");
  // Both the flag and the request number are set before Show, so an answer that comes from inside
  // that call is still accepted. The number separates views: if request 1 answers while request 2
  // is waiting, the flag alone would let it through, but 1 != 2 rejects it.
  _waitingForAd = true;
  const std::uint64_t request = ++_adRequest;
  Engine::Ref<ShopButtonUI> self(this);
  // Copied into the callback because the warning there may have to be logged when the button no
  // longer exists to be asked for its name.
  const std::string placement = PlaceName();
  RewardedOffers::Show(
      [self, request, purchase, placement](bool reward) {
        ShopButtonUI* button = self.Get();
        // The button may be gone (level left) or the outcome a repeat: nothing is paid twice.
        if (!button || !button->_waitingForAd || button->_adRequest != request) {
          Engine::Log::Warning("Ignored a repeated rewarded outcome for " + placement);
          return;
        }
        // Cleared before the purchase runs, so a second answer to the same request fails the check
        // above even if it arrives during the purchase callbacks.
        button->_waitingForAd = false;
        if (purchase == AdPurchase::Paid)
          button->BuyItemWithAd(reward);
        else
          button->BuyItemFreeForAd(reward);
      },
      placement, gameObject());
}

void ShopButtonUI::BuyItemUsual() {
  if (ShopItem* sold = item.Get()) sold->BuyItem(0);
  clickSuccessEvent.Invoke();
}

// Ends a Paid view. The timers paused in ShowRewarded resume before the reward is looked at, so a
// view closed early also restarts them; without a reward nothing is spent.
void ShopButtonUI::BuyItemWithAd(bool reward) {
  Levels::TimeStopper::ResumeImportantTimers();
  if (!reward) {
    AfterNoReward();
    return;
  }
  // Once: a second run of the success callbacks would throw the bought thing twice.
  BuyItemUsual();
}

// Ends a Free view in the same order as BuyItemWithAd, but the item is handed over through
// BuyItemForFree, which takes no resources and disarms the offer.
void ShopButtonUI::BuyItemFreeForAd(bool reward) {
  Levels::TimeStopper::ResumeImportantTimers();
  if (!reward) {
    AfterNoReward();
    return;
  }
  if (ShopItem* sold = item.Get()) sold->BuyItemForFree();
  clickSuccessEvent.Invoke();
}

// Gives the item with no view, no price and no clickSuccessEvent. It is also registered by name in
// Reflect, so a rename must keep that string in step.
void ShopButtonUI::BuyItemFree() {
  if (ShopItem* sold = item.Get()) sold->BuyItemForFree();
}

void ShopButtonUI::SetInteractive(bool interactive) {
  _isInteractive = interactive;
  if (GameUI::MyButton* button = myButton.Get()) button->SetInteractable(interactive);
}

// A maxed-out item hides this button and shows its dependents, which lets a chain of buttons take
// turns in one place. An item without a price balance counts as maxed out too, while a button with
// no item stays as it is.
void ShopButtonUI::TryToActivateNextButtons() {
  ShopItem* sold = item.Get();
  if (!sold || !sold->IsMaxLevel()) return;
  gameObject()->SetActive(false);
  for (const auto& next : dependentButtons)
    if (ShopButtonUI* button = next.Get()) button->gameObject()->SetActive(true);
}

// Keeps myButton pressable while the price can be paid or the free offer is armed. SetInteractive
// is called on a change of state, not on each frame.
void ShopButtonUI::UpdateUI() {
  ShopItem* sold = item.Get();
  if (!sold) return;
  if (!CheckResourcesAvailability()) {
    const bool armed = sold->IsAdOfferAvailable();
    if (armed != _isInteractive) SetInteractive(armed);
    // Returns before the raw control is touched: with an armed offer its interactable flag follows
    // RewardedLoaded, and setting it to true below would allow a press while no advertisement is
    // loaded.
    if (armed) {
      UpdatePrices();
      UpdateLevels();
      return;
    }
  } else if (!_isInteractive) {
    SetInteractive(true);
  }
  if (Engine::Button* control = buttonScript.Get()) control->interactable = true;
  UpdatePrices();
  UpdateLevels();
}

// Writes one price and the shared background. A value of 120 shows "120" with the usual or
// inactive sprite; 0 or less shows "FREE" with the free sprite whatever the stock is.
void ShopButtonUI::UpdatePricesToValue(Engine::Text* text, std::int32_t value, bool affordable) {
  Engine::Image* background = buttonBackground.Get();
  if (value <= 0) {
    if (text) text->SetText("FREE");
    if (background) background->sprite = freeButtonBackgroundSprite;
    return;
  }
  if (text) text->SetText(std::to_string(value));
  if (background) background->sprite = affordable ? usualSprite : inactiveSprite;
}

void ShopButtonUI::UpdatePrices() {
  ShopItem* sold = item.Get();
  if (!sold) return;
  const bool affordable = CheckResourcesAvailability();
  // Paying comes first: an armed offer is shown as free while the player lacks the resources, and
  // the price returns once they have enough.
  const bool freeMode = !affordable && sold->IsAdOfferAvailable();
  const auto texts = PriceTexts();
  // A slot stays false for a kind the item does not price, so its bar is hidden below. In free
  // mode all slots stay false and the whole price row disappears.
  std::array<bool, 6> marked{};
  for (const auto& [kind, price] : sold->GetPrices()) {
    const int index = Gathering::Resources::GetIndex(kind);
    if (index < 0) continue;
    UpdatePricesToValue(texts[static_cast<std::size_t>(index)], price, affordable);
    marked[static_cast<std::size_t>(index)] = !freeMode;
  }
  bool none = true;
  const auto bars = PriceBars();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i]) bars[i]->SetActive(marked[i]);
    none = none && !marked[i];
  }
  // Must follow the price loop, which also sets the background and would otherwise overwrite the
  // free sprite.
  if (freeMode || none || sold->isAdWatchRequired)
    if (Engine::Image* background = buttonBackground.Get()) background->sprite = freeButtonBackgroundSprite;
  // The advertisement row and the free row exclude each other. A price of 50 wood that can be paid
  // shows the wood bar and neither row; the same price with an armed offer and too little wood
  // shows the advertisement row; an empty price list without isAdWatchRequired shows the free row.
  const bool adShown = freeMode || (none && sold->isAdWatchRequired);
  if (Engine::GameObject* ad = adPriceBar.Get()) ad->SetActive(adShown);
  if (Engine::GameObject* free = freePriceBar.Get()) free->SetActive(none && !adShown);
}

void ShopButtonUI::UpdateLevels() {
  auto* upgrade = dynamic_cast<UpgradeItem*>(item.Get());
  if (!upgrade) return;
  // The level counts from 0 and the label names the level after the purchase counting from 1, so
  // level 0 shows "2".
  const std::string shown = std::to_string(upgrade->GetLevel() + 2);
  for (const auto& label : levels)
    if (Engine::Text* text = label.Get()) text->SetText(shown);
}

// Lets advertisement loading decide the raw control only when the price cannot be paid; with
// enough resources the message is ignored.
void ShopButtonUI::RewardedLoaded(bool isLoaded) {
  ShopItem* sold = item.Get();
  if (!sold || CheckResourcesAvailability()) return;
  if (sold->IsAdOfferAvailable() || sold->isAdWatchRequired)
    if (Engine::Button* control = buttonScript.Get()) control->interactable = isLoaded;
}

void ShopButtonUI::Reflect(Engine::TypeBuilder<ShopButtonUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvasEnablerDisabler", &ShopButtonUI::canvasEnablerDisabler)
      .Field("myButton", &ShopButtonUI::myButton)
      .Field("buttonBackground", &ShopButtonUI::buttonBackground)
      .Field("usualSprite", &ShopButtonUI::usualSprite)
      .Field("inactiveSprite", &ShopButtonUI::inactiveSprite)
      .Field("freeButtonBackgroundSprite", &ShopButtonUI::freeButtonBackgroundSprite)
      .Field("buttonScript", &ShopButtonUI::buttonScript)
      .Field("adIcon", &ShopButtonUI::adIcon)
      .Field("item", &ShopButtonUI::item)
      .Field("woodPriceText", &ShopButtonUI::woodPriceText)
      .Field("rockPriceText", &ShopButtonUI::rockPriceText)
      .Field("bonePriceText", &ShopButtonUI::bonePriceText)
      .Field("skullPriceText", &ShopButtonUI::skullPriceText)
      .Field("gemPriceText", &ShopButtonUI::gemPriceText)
      .Field("dinoEggPriceText", &ShopButtonUI::dinoEggPriceText)
      .Field("levels", &ShopButtonUI::levels)
      .Field("woodPriceBar", &ShopButtonUI::woodPriceBar)
      .Field("rockPriceBar", &ShopButtonUI::rockPriceBar)
      .Field("bonePriceBar", &ShopButtonUI::bonePriceBar)
      .Field("skullPriceBar", &ShopButtonUI::skullPriceBar)
      .Field("gemPriceBar", &ShopButtonUI::gemPriceBar)
      .Field("dinoEggPriceBar", &ShopButtonUI::dinoEggPriceBar)
      .Field("adPriceBar", &ShopButtonUI::adPriceBar)
      .Field("freePriceBar", &ShopButtonUI::freePriceBar)
      .Field("dependentButtons", &ShopButtonUI::dependentButtons)
      .Field("clickSuccessEvent", &ShopButtonUI::clickSuccessEvent)
      .Method("OnClick", &ShopButtonUI::OnClick)
      .Method("BuyItemFree", &ShopButtonUI::BuyItemFree);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ShopButtonUI, "ShopButtonUI")
