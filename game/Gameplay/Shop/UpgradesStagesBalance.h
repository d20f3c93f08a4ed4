#pragma once
// How many stages a track or a construction has and what each costs: per-stage price assets
// (stage mode) or one balance formula per resource kind evaluated with the stage as a variable
// (formula mode, also whenever numberOfStages is -1, unlimited). Every price query first writes
// the queried stage into currentStage, so formulas reading that variable see it; after a query
// it holds the last stage asked for. Formula prices truncate toward zero.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::BalanceScripts {
class BalanceFormula;
}

namespace Gameplay::Shop {

class StagePrice;

// Kinds in order of first appearance, each once (a kind listed twice in a stage is summed).
using StagePrices = std::vector<std::pair<Common::ConstantsAndEnums::PickupType, std::int32_t>>;

class UpgradesStagesBalance final : public Engine::DataAsset {
public:
  Common::DataStructures::NumberVariables::FloatReference currentStage;
  int numberOfStages = 0;  // -1: unlimited (formula mode)
  bool useFormulas = false;
  std::vector<Common::ConstantsAndEnums::PickupType> resourceTypes;                  // formula mode
  std::vector<Engine::Ref<Common::BalanceScripts::BalanceFormula>> balanceFormulas;  // one per resourceTypes entry
  std::vector<Engine::Ref<StagePrice>> stagePrices;                                  // stage mode, one per stage

  [[nodiscard]] bool UseFormulas() const noexcept { return useFormulas || numberOfStages == -1; }

  // A stage past the configured price assets (stage mode) or a formula list shorter than
  // resourceTypes is std::out_of_range naming the asset. An empty formula or price asset
  // entry is a content fault: logged, that entry is not priced.
  [[nodiscard]] StagePrices GetPricesByStage(int stage);
  // One price per stage (numberOfStages of them) for the first entry of the kind; 0 when the
  // kind is not listed.
  [[nodiscard]] std::vector<std::int32_t> GetPricesByType(Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] std::int32_t GetPriceByStageAndType(int stage, Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] std::vector<Common::ConstantsAndEnums::PickupType> GetResourceTypes(int stage) const;

  // Configuration faults a content check reports (empty when sound): list lengths, empty
  // entries, a stage count the price assets do not cover, a constant stage variable.
  [[nodiscard]] std::vector<std::string> ConfigurationFaults() const;

  static void Reflect(Engine::TypeBuilder<UpgradesStagesBalance>& t);

private:
  [[nodiscard]] const StagePrice& StageAsset(int stage) const;
  [[nodiscard]] std::int32_t FormulaPrice(std::size_t index) const;
};

}  // namespace Gameplay::Shop
