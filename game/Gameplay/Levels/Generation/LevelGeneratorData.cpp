/*
 * Checks a location's layout data before generation and exposes its fields to the engine's
 * reflection. The check reads plain values first, then the prop list, then the enemy tables,
 * adding up along the way the most cells one load could take from the placement grid. That total
 * is compared with the grid's size last, once the other faults are gathered. The check changes
 * nothing in the asset, and its result is a list of field names and messages that is empty when
 * the data passes.
 */
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/Generation/EnemyGenerationList.h"

namespace Gameplay::Levels::Generation {
namespace {
// Cells one load takes beside props and enemies: a villager with its waypoints and a lootbox.
constexpr long kLoaderCells = 5;
// Attempts at a cell far enough from the player's spawn, per enemy.
constexpr long kEnemyAttempts = 5;
}  // namespace

std::vector<LevelGeneratorData::Fault> LevelGeneratorData::Faults() const {
  std::vector<Fault> faults;
  // Appends and carries on, so one call gathers the faults of several fields, in the order of the
  // checks. Later checks must therefore cope with values an earlier one has already reported.
  auto fault = [&](std::string field, std::string message) {
    faults.push_back({std::move(field), std::move(message)});
  };

  if (groundTiles.empty()) fault("groundTiles", "there are no floor tiles");
  for (std::size_t i = 0; i < groundTiles.size(); ++i)
    if (!groundTiles[i]) fault("groundTiles", "tile " + std::to_string(i) + " names no template");
  if (tileGenerationRelativeProbabilities.size() != groundTiles.size())
    fault("tileGenerationRelativeProbabilities", std::to_string(tileGenerationRelativeProbabilities.size()) +
                                                     " weights for " + std::to_string(groundTiles.size()) + " tiles");
  double weightSum = 0.0;
  bool negativeWeight = false;
  for (float weight : tileGenerationRelativeProbabilities) {
    // The finite test is needed beside the sign test because NaN < 0 is false and would slip
    // through.
    if (!std::isfinite(weight) || weight < 0.0f) negativeWeight = true;
    weightSum += weight;
  }
  // A bad weight makes the sum meaningless, so the sum is judged only when the weights are sound.
  // Zero weights are allowed singly: {0, 3} passes, {0, 0} does not. Without tiles the sum is not
  // reported, as the missing tiles already are.
  if (negativeWeight)
    fault("tileGenerationRelativeProbabilities", "a weight is negative or not a number");
  else if (!groundTiles.empty() && !(weightSum > 0.0))
    fault("tileGenerationRelativeProbabilities", "the weights sum to zero");
  if (widthInTiles.Value() <= 0) fault("widthInTiles", "must be at least 1");
  if (lengthInTiles.Value() <= 0) fault("lengthInTiles", "must be at least 1");
  if (gridWidth <= 0) fault("gridWidth", "must be at least 1");
  if (gridHeight <= 0) fault("gridHeight", "must be at least 1");
  // Written as a negated range so that NaN, which fails both comparisons, is reported too.
  if (!(fractionOfMapOccupied > 0.0f && fractionOfMapOccupied <= 1.0f))
    fault("fractionOfMapOccupied", "must lie in (0, 1]");
  if (maxNumOfEnemies < 0) fault("maxNumOfEnemies", "is negative");
  if (minWaypointCount < 0) fault("minWaypointCount", "is negative");
  if (maxWaypointCount < minWaypointCount) fault("maxWaypointCount", "is below minWaypointCount");
  if (availableScales.empty() && !props.empty()) fault("availableScales", "props need at least one scale");

  long propCells = 0;
  for (std::size_t i = 0; i < props.size(); ++i) {
    const Prop& prop = props[i];
    const std::string field = "props[" + std::to_string(i) + "]";
    if (!prop.prefab) fault(field + ".prefab", "names no template");
    if (prop.count < 0) fault(field + ".count", "is negative");
    if (prop.variance < 0) fault(field + ".variance", "is negative");
    // Counts the largest draw, and at least one cell per kind: count 3 with variance 2 adds 5,
    // count 0 with variance 0 adds 1. A negative variance is clamped so it cannot shrink the
    // total.
    propCells += std::max(1, prop.count + std::max(0, prop.variance));
  }

  // An unset list, or one with no entries, is accepted. With entries, loopFrom must index one of
  // them: for 3 entries, 0 to 2.
  if (const EnemyGenerationList* enemies = enemyData.Get()) {
    const int entries = static_cast<int>(enemies->enemyData.size());
    if (entries > 0 && (enemies->loopFrom < 0 || enemies->loopFrom >= entries))
      fault("enemyData", "its loopFrom " + std::to_string(enemies->loopFrom) + " is not an entry of its " +
                             std::to_string(entries) + " entries");
    for (int e = 0; e < entries; ++e) {
      const auto& entry = enemies->enemyData[static_cast<std::size_t>(e)];
      const std::string field = "enemyData.enemyData[" + std::to_string(e) + "]";
      if (entry.enemies.empty()) fault(field, "lists no enemy kind");
      for (std::size_t k = 0; k < entry.enemies.size(); ++k) {
        const auto& kind = entry.enemies[k];
        const std::string at = field + ".enemies[" + std::to_string(k) + "]";
        if (!kind.prefab) fault(at + ".prefab", "names no template");
        if (kind.amount < 0) fault(at + ".amount", "is negative");
        if (kind.amountVariance < 0) fault(at + ".amountVariance", "is negative");
      }
    }
  }

  const long cells = static_cast<long>(std::max(0, gridWidth)) * std::max(0, gridHeight);
  // Each enemy may use up all its placement attempts and the most waypoints: 6 enemies with up to
  // 4 waypoints need 6 * (5 + 4) = 54 cells. The attempt count has to stay equal to
  // LevelGenerator::EnemyPlacementAttempts, or this bound no longer holds.
  const long enemyCells =
      static_cast<long>(std::max(0, maxNumOfEnemies)) * (kEnemyAttempts + std::max(0, maxWaypointCount));
  const long needed = propCells + enemyCells + kLoaderCells;
  // An exact fit passes: a 10 x 10 grid takes 41 prop, 54 enemy and 5 loader cells, and one more
  // is a fault. An empty grid is skipped here because its width or height is already reported.
  if (cells > 0 && needed > cells)
    fault("gridWidth", "the " + std::to_string(gridHeight) + " x " + std::to_string(gridWidth) + " grid holds " +
                           std::to_string(cells) + " cells, but one load may take " + std::to_string(needed));
  return faults;
}

void Prop::Reflect(Engine::TypeBuilder<Prop>& t) {
  t.Field("prefab", &Prop::prefab).Field("count", &Prop::count).Field("variance", &Prop::variance);
}

void LevelGeneratorData::Reflect(Engine::TypeBuilder<LevelGeneratorData>& t) {
  // These names are also the ones Faults() puts in its reports, so renaming a field means changing
  // both.
  t.Base<Engine::DataAsset>()
      .Field("levelName", &LevelGeneratorData::levelName)
      .Field("widthInTiles", &LevelGeneratorData::widthInTiles)
      .Field("widthOffset", &LevelGeneratorData::widthOffset)
      .Field("lengthInTiles", &LevelGeneratorData::lengthInTiles)
      .Field("lengthOffset", &LevelGeneratorData::lengthOffset)
      .Field("groundTiles", &LevelGeneratorData::groundTiles)
      .Field("tileGenerationRelativeProbabilities", &LevelGeneratorData::tileGenerationRelativeProbabilities)
      .Field("locationFrame", &LevelGeneratorData::locationFrame)
      .Field("availableScales", &LevelGeneratorData::availableScales)
      .Field("props", &LevelGeneratorData::props)
      .Field("enemyData", &LevelGeneratorData::enemyData)
      .Field("maxNumOfEnemies", &LevelGeneratorData::maxNumOfEnemies)
      .Field("minWaypointCount", &LevelGeneratorData::minWaypointCount)
      .Field("maxWaypointCount", &LevelGeneratorData::maxWaypointCount)
      .Field("minDistanceToPlayerSpawn", &LevelGeneratorData::minDistanceToPlayerSpawn)
      .Field("trexPrefabs", &LevelGeneratorData::trexPrefabs)
      .Field("availableTRexPositions", &LevelGeneratorData::availableTRexPositions)
      .Field("generationProbability", &LevelGeneratorData::generationProbability)
      .Field("gridHeight", &LevelGeneratorData::gridHeight)
      .Field("gridWidth", &LevelGeneratorData::gridWidth)
      .Field("perlinScale", &LevelGeneratorData::perlinScale)
      .Field("fractionOfMapOccupied", &LevelGeneratorData::fractionOfMapOccupied);
}

}  // namespace Gameplay::Levels::Generation

ENGINE_REGISTER_TYPE(Gameplay::Levels::Generation::LevelGeneratorData, "LevelGeneratorData")
