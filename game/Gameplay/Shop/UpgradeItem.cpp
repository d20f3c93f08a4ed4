/*
 * Sells one level of an upgrade track at a time. Prices, resource kinds and the maximum are all
 * read from the mirror variable, while IncreaseLevel raises the saved level and then the mirror,
 * so the two must start out equal to stay in step.
 */
#include "game/Gameplay/Shop/UpgradeItem.h"

#include "game/Common/GameEvents/ProgressEvents.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Shop {

int UpgradeItem::GetLevel() const {
  const auto* level = currentLevel.Get();
  return level ? static_cast<int>(level->value) : 0;
}

void UpgradeItem::IncreaseLevel() {
  if (!_saveLoadService) {
    _saveLoadService =
        &Infrastructure::Services::ServiceContext::Require<Infrastructure::PlayerProgress::ISaveLoadService>();
  }
  // The saved level goes up first, and LevelRaised is invoked inside this call, before the mirror
  // has moved.
  UpgradeLevel::IncreaseLevel(upgradeType, *_saveLoadService);
  if (auto* level = currentLevel.Get())
    level->value += 1.0f;
  else
    Engine::Log::Error("Upgrade item '" + name() + "' has no currentLevel; its track's mirror is not raised.");
}

void UpgradeItem::BuyItem(int) {
  // The level is read before the raise, so the purchase uses the current stage and the report
  // gives the new one: at level 2 it buys with stage 2 and reports 3.
  BuyItemLogic(GetLevel());
  IncreaseLevel();
  ReportBought();
  itemBought.Invoke();
}

void UpgradeItem::ReportBought() {
  Common::GameEvents::ProgressEvents::ItemBought.Invoke(name(), GetLevel());
}

void UpgradeItem::BuyItemForFree() {
  BuyItemForFreeLogic();
  IncreaseLevel();
  ReportBought();
  itemBought.Invoke();
}

StagePrices UpgradeItem::GetPrices() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->GetPricesByStage(GetLevel()) : StagePrices{};
}

std::vector<Common::ConstantsAndEnums::PickupType> UpgradeItem::GetResourceTypes() {
  UpgradesStagesBalance* balance = Balance();
  return balance ? balance->GetResourceTypes(GetLevel()) : std::vector<Common::ConstantsAndEnums::PickupType>{};
}

// An item without a balance counts as maxed out, and numberOfStages of -1 means no limit. The
// small tolerance absorbs float error: with 5 stages, 4.99995 already counts as the maximum,
// though GetLevel would truncate it to 4.
bool UpgradeItem::IsMaxLevel() {
  UpgradesStagesBalance* balance = Balance();
  if (!balance) return true;
  const auto* level = currentLevel.Get();
  const float current = level ? level->value : 0.0f;
  return balance->numberOfStages != -1 && current + 0.0001f >= static_cast<float>(balance->numberOfStages);
}

void UpgradeItem::Reflect(Engine::TypeBuilder<UpgradeItem>& t) {
  t.Base<ShopItem>().Field("upgradeType", &UpgradeItem::upgradeType).Field("currentLevel", &UpgradeItem::currentLevel);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::UpgradeItem, "UpgradeItem")
