#pragma once
// What one stage of one building still needs, kind by kind, kept in the store under
// "{Building}ConstructionStageRemaining{stage}{Kind}" so a half-delivered stage survives a restart.
#include <cstdint>
#include <map>

#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Gameplay::Building {

// Ordered by the enumeration's values, which is its declaration order.
using RemainingPrices = std::map<Common::ConstantsAndEnums::PickupType, std::int32_t>;

class ConstructionStage {
public:
  static constexpr const char* ConstructionStageRemaining = "ConstructionStageRemaining";

  ConstructionStage(Common::ConstantsAndEnums::Enums::BuildingType buildingType, int stageIdx);

  // The stage's amounts, read from the store on first use (every kind, 0 when absent).
  [[nodiscard]] RemainingPrices& GetRemainingPrices();
  // Adopts `prices` and writes every entry at once.
  void SetRemainingPrices(RemainingPrices prices);
  // Writes one kind's amount (and keeps it in the stage's record).
  void SetRemaining(Common::ConstantsAndEnums::PickupType type, std::int32_t remaining);
  // Nothing left to deliver: the amounts sum to 0 or less.
  [[nodiscard]] bool IsStageDone();
  // Any of the stage's keys exists in the store.
  [[nodiscard]] bool IsStageTouched() const;
  void Load();

  [[nodiscard]] int StageIndex() const noexcept { return _stageIdx; }

private:
  Common::ConstantsAndEnums::Enums::BuildingType _buildingType;
  int _stageIdx;
  RemainingPrices _remainingPrices;
  bool _isLoaded = false;
};

}  // namespace Gameplay::Building
