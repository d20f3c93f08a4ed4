/*
 * Caches one stage's amounts in a map, with one store key per building, stage and kind. The first
 * GetRemainingPrices fills the map; both setters update map and store together, while an edit made
 * through the returned reference stays in memory.
 */
#include "game/Gameplay/Building/ConstructionStage.h"

#include "engine/Core/EnumNames.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::PickupType;
using Infrastructure::PlayerProgress::PrefsKeys::ConstructionStageRemainingKey;

ConstructionStage::ConstructionStage(Common::ConstantsAndEnums::Enums::BuildingType buildingType, int stageIdx)
    : _buildingType(buildingType), _stageIdx(stageIdx) {}

RemainingPrices& ConstructionStage::GetRemainingPrices() {
  if (!_isLoaded) Load();
  return _remainingPrices;
}

void ConstructionStage::SetRemainingPrices(RemainingPrices prices) {
  _remainingPrices = std::move(prices);
  auto& store = Engine::Prefs::Store();
  // Only kinds present in the map are written; the keys of other kinds keep their values.
  for (const auto& [kind, amount] : _remainingPrices)
    store.SetInt(ConstructionStageRemainingKey(_buildingType, _stageIdx, kind), amount);
  // Keeps the next GetRemainingPrices from reloading over the map just adopted.
  _isLoaded = true;
}

void ConstructionStage::SetRemaining(PickupType type, std::int32_t remaining) {
  // The getter loads the stage first if needed, so the map holds every kind and not just this one.
  GetRemainingPrices()[type] = remaining;
  Engine::Prefs::Store().SetInt(ConstructionStageRemainingKey(_buildingType, _stageIdx, type), remaining);
}

bool ConstructionStage::IsStageDone() {
  // Summed in 64 bits so that several large amounts cannot overflow. Wood 3 and Rock 0 give 3, not
  // done; a stage never written loads as zeros and counts as done.
  std::int64_t sum = 0;
  for (const auto& [kind, amount] : GetRemainingPrices()) sum += amount;
  return sum <= 0;
}

bool ConstructionStage::IsStageTouched() const {
  const auto& store = Engine::Prefs::Store();
  // Looks for keys, not amounts: a paid-off stage has stored zeros and counts as touched, while a
  // stage never written does not.
  for (const auto& member : Engine::EnumMembers<PickupType>())
    if (store.HasKey(ConstructionStageRemainingKey(_buildingType, _stageIdx, member.value))) return true;
  return false;
}

void ConstructionStage::Load() {
  const auto& store = Engine::Prefs::Store();
  _remainingPrices.clear();
  for (const auto& member : Engine::EnumMembers<PickupType>())
    _remainingPrices[member.value] =
        store.GetInt(ConstructionStageRemainingKey(_buildingType, _stageIdx, member.value), 0);
  _isLoaded = true;
}

}  // namespace Gameplay::Building
