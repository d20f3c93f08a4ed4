/*
 * Picks a weighted index by walking the candidates and giving each its share of the weight not yet
 * passed over. The generator overloads all end in the callable one.
 */
#include "game/Common/DataStructures/RuntimeSets/RandomWeighted.h"

#include "engine/Core/Random.h"

namespace Common::DataStructures::RuntimeSets {

int RandomWeighted::GetRandomWeightedIndex(std::span<const float> weights, Engine::Random& random) {
  return GetRandomWeightedIndex(weights, [&random] { return random.NextDouble(); });
}

int RandomWeighted::GetRandomWeightedIndex(std::span<const float> weights) {
  return GetRandomWeightedIndex(weights, Engine::Random::Global());
}

int RandomWeighted::GetRandomWeightedIndex(std::span<const float> weights, const std::function<double()>& nextUnit) {
  const int count = static_cast<int>(weights.size());
  float remaining = 0.0f;
  for (float weight : weights) remaining += weight;
  // Each candidate is tested against the weight still in play, so the last one needs no draw.
  for (int i = 0; i < count - 1; ++i) {
    const auto weight = weights[static_cast<std::size_t>(i)];
    // With weights {1, 3}, a draw of 0.2 gives 0.8 < 1 and picks 0; 0.5 gives 2 and moves on. The
    // strict comparison keeps a zero weight from winning on a draw of 0.
    if (nextUnit() * remaining < weight) return i;
    remaining -= weight;
  }
  return count - 1;
}

}  // namespace Common::DataStructures::RuntimeSets
