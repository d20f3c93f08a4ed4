#pragma once
// Picks an index with probability proportional to its weight. Exactly one number is drawn per
// candidate examined (none for a single weight), so a seeded generator's sequence after the call
// depends on the index picked; level generation replays on that.
#include <functional>
#include <span>

namespace Engine {
class Random;
}

namespace Common::DataStructures::RuntimeSets {

class RandomWeighted {
public:
  // Index in [0, n); -1 for no weights. Weights are expected to be non-negative; a zero weight
  // before the last is never picked.
  [[nodiscard]] static int GetRandomWeightedIndex(std::span<const float> weights, Engine::Random& random);
  // Draws from the engine-wide generator.
  [[nodiscard]] static int GetRandomWeightedIndex(std::span<const float> weights);
  // `nextUnit` returns a number in [0, 1) and is called once per candidate examined.
  [[nodiscard]] static int GetRandomWeightedIndex(std::span<const float> weights,
                                                  const std::function<double()>& nextUnit);
};

}  // namespace Common::DataStructures::RuntimeSets
