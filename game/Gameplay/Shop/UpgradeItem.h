#pragma once
// A shop item that raises an upgrade track by one: it pays the price of the track's current
// level, raises the saved level (UpgradeLevel) and its mirror variable `currentLevel` together.
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Gameplay/Shop/ShopItem.h"

namespace Common::DataStructures::NumberVariables {
class FloatVariable;
}
namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}

namespace Gameplay::Shop {

class UpgradeItem final : public ShopItem {
public:
  Common::ConstantsAndEnums::LevelType upgradeType = Common::ConstantsAndEnums::LevelType::PlayerMaxHp;
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> currentLevel;

  // The track's level as mirrored (truncated); 0 without a variable.
  [[nodiscard]] int GetLevel() const;
  void IncreaseLevel();

  void BuyItem(int ignored) override;
  void BuyItemForFree() override;
  [[nodiscard]] StagePrices GetPrices() override;
  [[nodiscard]] std::vector<Common::ConstantsAndEnums::PickupType> GetResourceTypes() override;
  [[nodiscard]] bool IsMaxLevel() override;

  // The save service to raise levels through; the game's registered one is fetched on first use
  // when none is set.
  void SetSaveLoadService(Infrastructure::PlayerProgress::ISaveLoadService* service) noexcept {
    _saveLoadService = service;
  }

  static void Reflect(Engine::TypeBuilder<UpgradeItem>& t);

protected:
  void ReportBought() override;

private:
  Infrastructure::PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace Gameplay::Shop
