#pragma once
// Something the player buys with resources at the price of a stage. A paid purchase arms a free
// (advertised) one for next time, kept under the item's name + "IsAdOfferAvailable"; the free one
// disarms it. Buying spends each priced kind through the resources manager (raising the kind's
// update event and spent callbacks) without comparing with the stock: TryBuyItem is the check the
// shop buttons make first.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Gameplay/Gathering/IPricedItem.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::GameEvents {
class GameEvent;
}

namespace Gameplay::Shop {

class ShopItem : public Engine::DataAsset, public Gathering::IPricedItem {
public:
  Engine::Ref<UpgradesStagesBalance> priceBalances;
  bool useFreeOfferWhenNotEnoughResourcesEverySecondTime = true;
  bool uncludeLastLevel = true;
  bool isAdWatchRequired = false;
  Engine::Ref<Common::GameEvents::GameEvent> updateWoodResource, updateRockResource, updateBoneResource,
      updateSkullResource, updateGemResource, updateDinoEggResource;
  Engine::CallbackList spentWoodResource, spentRockResource, spentBoneResource, spentSkullResource, spentGemResource,
      spentDinoEggResource;
  Engine::CallbackList itemBought;

  [[nodiscard]] bool IsAdOfferAvailable();

  // Pays the price of `level` and invokes itemBought.
  virtual void BuyItem(int level);
  // No resources are spent; disarms the free offer and invokes itemBought.
  virtual void BuyItemForFree();
  [[nodiscard]] virtual StagePrices GetPrices();
  [[nodiscard]] virtual std::vector<Common::ConstantsAndEnums::PickupType> GetResourceTypes();
  [[nodiscard]] virtual int GetTotalLevels();
  [[nodiscard]] virtual int GetCurrentLevel();
  [[nodiscard]] virtual bool IsMaxLevel();
  // Reads the stored free-offer flag; runs by itself before the first use after loading.
  virtual void OnEnable();

  // Buys at the current price when every priced kind is held and the item is not at its last
  // level; otherwise nothing is taken or changed. True when bought.
  bool TryBuyItem();
  void SpendResources(const StagePrices& prices);

  // The resource kinds of GetPrices() (the resources manager watches and checks items by it).
  [[nodiscard]] std::map<Common::ConstantsAndEnums::PickupType, std::int32_t> GetPriceTable() const override;

  static void Reflect(Engine::TypeBuilder<ShopItem>& t);

protected:
  void BuyItemLogic(int level);
  void BuyItemForFreeLogic();
  // Tells the run's record what was bought (ProgressEvents::ItemBought).
  virtual void ReportBought();
  // The balance, or null with one error naming the item.
  [[nodiscard]] UpgradesStagesBalance* Balance();
  void EnsureEnabled();
  void SetAdOffer(bool available);

  bool _isAdOfferAvailable = false;

private:
  bool _enabledOnce = false;
};

}  // namespace Gameplay::Shop
