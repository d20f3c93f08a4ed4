#pragma once
// One button of a shop counter, selling one item. While its counter's canvas is shown it refreshes
// every frame: the price per kind (or the free or advertisement row), the level the purchase leads
// to, and whether it can be pressed. A press buys when the player can pay; when they cannot and the
// item's free offer is armed (or the item always wants one), it shows a rewarded advertisement and
// buys for free when the reward comes. A reward that is reported twice pays once.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace GameUI {
class MyButton;
}

namespace Gameplay::Shop {

class CanvasController;
class ShopItem;

class ShopButtonUI : public Engine::Behaviour {
public:
  Engine::Ref<CanvasController> canvasEnablerDisabler;
  Engine::Ref<GameUI::MyButton> myButton;
  Engine::Ref<Engine::Image> buttonBackground;
  std::string usualSprite, inactiveSprite, freeButtonBackgroundSprite;
  Engine::Ref<Engine::Button> buttonScript;  // optional: the raw control that can refuse a press
  Engine::Ref<Engine::Image> adIcon;
  Engine::Ref<ShopItem> item;
  Engine::Ref<Engine::Text> woodPriceText, rockPriceText, bonePriceText, skullPriceText, gemPriceText, dinoEggPriceText;
  std::vector<Engine::Ref<Engine::Text>> levels;
  Engine::Ref<Engine::GameObject> woodPriceBar, rockPriceBar, bonePriceBar, skullPriceBar, gemPriceBar, dinoEggPriceBar;
  Engine::Ref<Engine::GameObject> adPriceBar, freePriceBar;
  std::vector<Engine::Ref<ShopButtonUI>> dependentButtons;
  Engine::CallbackList clickSuccessEvent;

  [[nodiscard]] ShopItem* Item() const noexcept { return item.Get(); }
  [[nodiscard]] ShopItem* GetShopItem() const noexcept { return item.Get(); }
  void SetShopItem(ShopItem* newItem);

  // What a press of the button does.
  virtual void OnClick();
  void BuyItemUsual();
  void BuyItemFree();
  void BuyItemWithAd(bool reward);
  void BuyItemFreeForAd(bool reward);
  [[nodiscard]] virtual bool CheckResourcesAvailability() const;
  void UpdatePrices();
  void UpdateLevels();
  virtual void UpdateUI();
  void SetInteractive(bool interactive);
  void TryToActivateNextButtons();
  void RewardedLoaded(bool isLoaded);

  // A rewarded view was asked for and has not answered yet.
  [[nodiscard]] bool IsWaitingForAd() const noexcept { return _waitingForAd; }
  // The placement name of this button's rewarded views.
  [[nodiscard]] std::string PlaceName() const;

  static void Reflect(Engine::TypeBuilder<ShopButtonUI>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Run before a rewarded view and when one ends without reward (the cleared-level button fades).
  virtual void BeforeRewarded() {}
  virtual void AfterNoReward() {}
  virtual bool LogsRewardedShow() const { return true; }
  void UpdatePricesToValue(Engine::Text* text, std::int32_t value, bool affordable);

  // In the order of Resources: Wood, Rock, Bone, Skull, Gem, DinoEgg.
  [[nodiscard]] std::array<Engine::Text*, 6> PriceTexts() const;
  [[nodiscard]] std::array<Engine::GameObject*, 6> PriceBars() const;

  bool _isInteractive = false;

private:
  enum class AdPurchase { Paid, Free };
  void ShowRewarded(AdPurchase purchase);
  void FollowRewarded();

  bool _waitingForAd = false;
  std::uint64_t _adRequest = 0;
  Engine::Subscription _onClick, _shown, _hidden, _rewardedAvailability;
};

}  // namespace Gameplay::Shop
