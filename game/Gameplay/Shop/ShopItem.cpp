/*
 * Holds the purchase rules of a shop item: what it costs, what a purchase spends and when the free
 * offer is armed. Both purchase paths run in the same order, first the logic step that updates the
 * offer and, for a paid one, the resources, then ReportBought, then itemBought, so listeners see
 * the finished state. The offer flag lives in memory and in Prefs, is loaded on first use through
 * EnsureEnabled, and is changed through SetAdOffer to keep both copies equal. Prices and stages
 * come from the balance asset, and a missing one is logged and treated as no prices and no levels.
 */
#include "game/Gameplay/Shop/ShopItem.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Shop {

using Common::ConstantsAndEnums::PickupType;

// The stored flag counts only while the item uses the free offer; with the option off, an old
// stored 1 is ignored. An override must call this version, because _enabledOnce is set here and
// EnsureEnabled would otherwise repeat the load on each use.
void ShopItem::OnEnable() {
  _enabledOnce = true;
  _isAdOfferAvailable =
      useFreeOfferWhenNotEnoughResourcesEverySecondTime &&
      Engine::Prefs::Store().GetInt(Infrastructure::PlayerProgress::PrefsKeys::AdOfferAvailableKey(name()), 0) != 0;
}

void ShopItem::EnsureEnabled() {
  if (!_enabledOnce) OnEnable();
}

bool ShopItem::IsAdOfferAvailable() {
  EnsureEnabled();
  return _isAdOfferAvailable;
}

// The key is built from the item's name, so renaming an item leaves its saved offer behind, and
// two items with the same name would share one.
void ShopItem::SetAdOffer(bool available) {
  _isAdOfferAvailable = available;
  Engine::Prefs::Store().SetInt(Infrastructure::PlayerProgress::PrefsKeys::AdOfferAvailableKey(name()),
                                available ? 1 : 0);
}

UpgradesStagesBalance* ShopItem::Balance() {
  UpgradesStagesBalance* balance = priceBalances.Get();
  if (!balance) Engine::Log::Error("Shop item '" + name() + "' has no price balances.");
  return balance;
}

void ShopItem::BuyItem(int level) {
  BuyItemLogic(level);
  ReportBought();
  itemBought.Invoke();
}

void ShopItem::ReportBought() {
  Common::GameEvents::ProgressEvents::ItemBought.Invoke(name(), -1);
}

// Settles the offer before spending, so the callbacks raised by SpendResources already see the new
// flag. Without a balance nothing is spent, but the rest of the purchase still goes on.
void ShopItem::BuyItemLogic(int level) {
  // Loads the stored flag first; otherwise an offer saved in an earlier session would look
  // disarmed here and would not be cleared below.
  EnsureEnabled();
  Engine::Log::Info("Bought: " + name());
  UpgradesStagesBalance* balance = Balance();
  bool eligible = uncludeLastLevel;
  // Without uncludeLastLevel the offer stops near the end of the stages: with 5 stages, current
  // stage 2 still arms it (2 < 3) and stage 3 does not.
  if (!eligible && balance) eligible = balance->currentStage.ToInt() < balance->numberOfStages - 2;
  if (useFreeOfferWhenNotEnoughResourcesEverySecondTime && eligible)
    SetAdOffer(true);
  else if (_isAdOfferAvailable)
    SetAdOffer(false);
  if (balance) SpendResources(balance->GetPricesByStage(level));
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::Selection);
}

void ShopItem::BuyItemForFreeLogic() {
  EnsureEnabled();
  // Disarming here makes the offer alternate: a paid purchase arms it, the free one uses it up,
  // and the next one has to be paid before it returns.
  if (useFreeOfferWhenNotEnoughResourcesEverySecondTime) SetAdOffer(false);
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::Selection);
}

void ShopItem::BuyItemForFree() {
  BuyItemForFreeLogic();
  ReportBought();
  itemBought.Invoke();
}

StagePrices ShopItem::GetPrices() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->GetPricesByStage(0) : StagePrices{};
}

std::vector<PickupType> ShopItem::GetResourceTypes() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->GetResourceTypes(0) : std::vector<PickupType>{};
}

int ShopItem::GetTotalLevels() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->numberOfStages : 0;
}

int ShopItem::GetCurrentLevel() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->currentStage.ToInt() : 0;
}

// A missing balance or one with no stages counts as maxed out, which makes TryBuyItem refuse and
// ShopButtonUI hide its button.
bool ShopItem::IsMaxLevel() {
  UpgradesStagesBalance* balance = Balance();
  return !balance || balance->numberOfStages == 0;
}

// The checks come before any change, so a refusal leaves the stock and the offer untouched.
// BuyItem itself does not look at the stock.
bool ShopItem::TryBuyItem() {
  if (!Balance() || IsMaxLevel() || !Gathering::ResourcesManager::IsEnoughResources(*this)) return false;
  BuyItem(GetCurrentLevel());
  return true;
}

// Takes each entry separately, so a kind listed twice is charged twice and its callbacks run
// twice.
void ShopItem::SpendResources(const StagePrices& prices) {
  // Pairs the event handed to the resources manager with the item's own callbacks for the same
  // kind, so the code after the switch is shared. A new kind needs a case here as well as its two
  // fields.
  struct Kind {
    Common::GameEvents::GameEvent* update;
    Engine::CallbackList* spent;
  };
  for (const auto& [type, price] : prices) {
    Kind kind{};
    switch (type) {
      case PickupType::Wood:
        kind = {updateWoodResource.Get(), &spentWoodResource};
        break;
      case PickupType::Rock:
        kind = {updateRockResource.Get(), &spentRockResource};
        break;
      case PickupType::Bone:
        kind = {updateBoneResource.Get(), &spentBoneResource};
        break;
      case PickupType::Skull:
        kind = {updateSkullResource.Get(), &spentSkullResource};
        break;
      case PickupType::Gem:
        kind = {updateGemResource.Get(), &spentGemResource};
        break;
      case PickupType::DinoEgg:
        kind = {updateDinoEggResource.Get(), &spentDinoEggResource};
        break;
      default:
        // Other kinds are skipped completely: nothing is deducted and no callback runs.
        continue;
    }
    // Spending is an increase by a negative amount: a price of 30 changes the counter by -30. The
    // spent callbacks follow, so they run after the deduction.
    Gathering::ResourcesManager::IncreaseResourceCounter(type, -price, kind.update);
    kind.spent->Invoke();
  }
}

std::map<PickupType, std::int32_t> ShopItem::GetPriceTable() const {
  // A price query writes the stage variable, which is the balance's state, not the item's.
  std::map<PickupType, std::int32_t> table;
  // Adds up repeated kinds, so wood 10 and wood 5 become wood 15, and a stock check compares
  // against the whole sum. Kinds without a resource index are left out.
  for (const auto& [type, price] : const_cast<ShopItem*>(this)->GetPrices())
    if (Gathering::Resources::GetIndex(type) >= 0) table[type] += price;
  return table;
}

void ShopItem::Reflect(Engine::TypeBuilder<ShopItem>& t) {
  t.Base<Engine::DataAsset>()
      .Field("priceBalances", &ShopItem::priceBalances)
      .Field("useFreeOfferWhenNotEnoughResourcesEverySecondTime",
             &ShopItem::useFreeOfferWhenNotEnoughResourcesEverySecondTime)
      .Field("uncludeLastLevel", &ShopItem::uncludeLastLevel)
      .Field("isAdWatchRequired", &ShopItem::isAdWatchRequired)
      .Field("updateWoodResource", &ShopItem::updateWoodResource)
      .Field("updateRockResource", &ShopItem::updateRockResource)
      .Field("updateBoneResource", &ShopItem::updateBoneResource)
      .Field("updateSkullResource", &ShopItem::updateSkullResource)
      .Field("updateGemResource", &ShopItem::updateGemResource)
      .Field("updateDinoEggResource", &ShopItem::updateDinoEggResource)
      .Field("spentWoodResource", &ShopItem::spentWoodResource)
      .Field("spentRockResource", &ShopItem::spentRockResource)
      .Field("spentBoneResource", &ShopItem::spentBoneResource)
      .Field("spentSkullResource", &ShopItem::spentSkullResource)
      .Field("spentGemResource", &ShopItem::spentGemResource)
      .Field("spentDinoEggResource", &ShopItem::spentDinoEggResource)
      .Field("itemBought", &ShopItem::itemBought);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ShopItem, "ShopItem")
