/*
 * Answers what a stage costs, either by evaluating one formula per resource kind or by reading the
 * stage's price asset. UseFormulas picks the branch in each query, and StageAsset and FormulaPrice
 * do the checked lookups behind them. The price queries are not const because they share
 * currentStage: it has to be written before a price is evaluated. ConfigurationFaults looks at the
 * same lists without evaluating a price and without throwing on bad content.
 */
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Gameplay/Shop/StagePrice.h"

namespace Gameplay::Shop {

using Common::ConstantsAndEnums::PickupType;

namespace {

// Keeps each kind once in the list: a second amount is added to the existing entry, so wood 5
// followed by wood 3 gives a single entry of 8 at the position of the first.
void Add(StagePrices& prices, PickupType type, std::int32_t amount) {
  auto it = std::find_if(prices.begin(), prices.end(), [&](const auto& entry) { return entry.first == type; });
  if (it == prices.end())
    prices.emplace_back(type, amount);
  else
    it->second += amount;
}

}  // namespace

const StagePrice& UpgradesStagesBalance::StageAsset(int stage) const {
  // With three price assets, stages 0 to 2 pass, while -1 and 3 throw.
  if (stage < 0 || static_cast<std::size_t>(stage) >= stagePrices.size())
    throw std::out_of_range(
        fmt::format("Stage balance '{}' has no price for stage {} (it lists {})", name(), stage, stagePrices.size()));
  const StagePrice* price = stagePrices[static_cast<std::size_t>(stage)].Get();
  if (!price) throw std::out_of_range(fmt::format("Stage balance '{}' has an empty price at stage {}", name(), stage));
  return *price;
}

std::int32_t UpgradesStagesBalance::FormulaPrice(std::size_t index) const {
  // Catches a formula list shorter than resourceTypes: with three kinds and two formulas, index 2
  // throws here instead of reading past the end.
  if (index >= balanceFormulas.size())
    throw std::out_of_range(fmt::format("Stage balance '{}' has no formula for its resource entry {}", name(), index));
  auto* formula = balanceFormulas[index].Get();
  if (!formula) {
    Engine::Log::Error(
        fmt::format("Stage balance '{}' has an empty formula at entry {}; it is not priced.", name(), index));
    // The 0 still goes through Add in GetPricesByStage, so the kind stays in the result with
    // nothing added to its amount.
    return 0;
  }
  // The cast drops the fraction: 12.9 becomes 12 and -12.9 becomes -12.
  return static_cast<std::int32_t>(formula->GetValue());  // toward zero
}

StagePrices UpgradesStagesBalance::GetPricesByStage(int stage) {
  // Must come before any FormulaPrice or Value call, or a formula reading this variable would give
  // the price of the previously queried stage. The write also stays in place when the lookup below
  // throws.
  currentStage.SetValue(static_cast<float>(stage));
  StagePrices prices;
  if (UseFormulas()) {
    for (std::size_t i = 0; i < resourceTypes.size(); ++i) Add(prices, resourceTypes[i], FormulaPrice(i));
    return prices;
  }
  const StagePrice& price = StageAsset(stage);
  // Pairs kinds and prices by index and stops at the shorter list, so three kinds with two prices
  // yield two priced kinds. ConfigurationFaults reports such a mismatch.
  const std::size_t count = std::min(price.resourceTypes.size(), price.resourcePrices.size());
  for (std::size_t i = 0; i < count; ++i) Add(prices, price.resourceTypes[i], price.resourcePrices[i].Value());
  return prices;
}

// Stops at the first entry of the kind and does not sum. For a kind listed as 5 and then 3 this
// returns 5, where GetPricesByStage gives 8.
std::int32_t UpgradesStagesBalance::GetPriceByStageAndType(int stage, PickupType type) {
  currentStage.SetValue(static_cast<float>(stage));
  if (UseFormulas()) {
    // Only the matching formula is evaluated, so a missing formula for another kind does not make
    // this query throw.
    for (std::size_t i = 0; i < resourceTypes.size(); ++i)
      if (resourceTypes[i] == type) return FormulaPrice(i);
    return 0;
  }
  const StagePrice& price = StageAsset(stage);
  const std::size_t count = std::min(price.resourceTypes.size(), price.resourcePrices.size());
  for (std::size_t i = 0; i < count; ++i)
    if (price.resourceTypes[i] == type) return price.resourcePrices[i].Value();
  return 0;
}

std::vector<std::int32_t> UpgradesStagesBalance::GetPricesByType(PickupType type) {
  std::vector<std::int32_t> prices;
  // With numberOfStages at -1 the loop does not run and the list comes back empty. Otherwise
  // currentStage is left at the last stage, for example 4 after five stages.
  for (int stage = 0; stage < numberOfStages; ++stage) prices.push_back(GetPriceByStageAndType(stage, type));
  return prices;
}

std::vector<PickupType> UpgradesStagesBalance::GetResourceTypes(int stage) const {
  // In formula mode the stage is ignored, as the kinds are the same for all stages. The lists are
  // returned as configured, so a kind entered twice appears twice, and currentStage is left alone.
  if (UseFormulas()) return resourceTypes;
  return StageAsset(stage).resourceTypes;
}

// Gathers the faults rather than stopping at the first, so one check shows them together.
std::vector<std::string> UpgradesStagesBalance::ConfigurationFaults() const {
  using Common::DataStructures::NumberVariables::UseChoice;
  std::vector<std::string> faults;
  if (currentStage.useChoice() != UseChoice::DataVariable && currentStage.useChoice() != UseChoice::MemoryVariable)
    faults.push_back("currentStage must be a data variable or a memory value, so price queries can write the stage");
  if (currentStage.useChoice() == UseChoice::DataVariable && !currentStage.dataVariable())
    faults.push_back("currentStage names no variable");
  if (UseFormulas()) {
    if (balanceFormulas.size() != resourceTypes.size())
      faults.push_back(fmt::format("balanceFormulas has {} entries for {} resourceTypes", balanceFormulas.size(),
                                   resourceTypes.size()));
    for (std::size_t i = 0; i < balanceFormulas.size(); ++i)
      if (!balanceFormulas[i]) faults.push_back(fmt::format("balanceFormulas[{}] is empty", i));
  } else {
    // A count of -1 selects formula mode and does not get here, so a negative count in this branch
    // is -2 or lower. Spare assets are accepted: five stages with six assets pass, five with four
    // are reported.
    if (numberOfStages < 0 || static_cast<std::size_t>(numberOfStages) > stagePrices.size())
      faults.push_back(
          fmt::format("numberOfStages is {} but stagePrices has {} entries", numberOfStages, stagePrices.size()));
    for (std::size_t i = 0; i < stagePrices.size(); ++i) {
      const StagePrice* price = stagePrices[i].Get();
      if (!price)
        faults.push_back(fmt::format("stagePrices[{}] is empty", i));
      else if (price->resourceTypes.size() != price->resourcePrices.size())
        faults.push_back(fmt::format("stagePrices[{}] ('{}') lists {} kinds and {} prices", i, price->name(),
                                     price->resourceTypes.size(), price->resourcePrices.size()));
    }
  }
  return faults;
}

void UpgradesStagesBalance::Reflect(Engine::TypeBuilder<UpgradesStagesBalance>& t) {
  t.Base<Engine::DataAsset>()
      .Field("currentStage", &UpgradesStagesBalance::currentStage)
      .Field("numberOfStages", &UpgradesStagesBalance::numberOfStages)
      .Field("useFormulas", &UpgradesStagesBalance::useFormulas)
      .Field("resourceTypes", &UpgradesStagesBalance::resourceTypes)
      .Field("balanceFormulas", &UpgradesStagesBalance::balanceFormulas)
      .Field("stagePrices", &UpgradesStagesBalance::stagePrices);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::UpgradesStagesBalance, "UpgradesStagesBalance")
