#pragma once
// Hands out the integers of [min, max) in random order: each once per cycle, and never the same
// value twice in a row across a cycle boundary. A range of one value always gives that value.
// Note the argument order (max, min), kept from the callers' habit of passing the count first.
#include <vector>

namespace Engine {
class Random;
}

namespace Common::DataStructures::RuntimeSets {

class RandomNoRepeat {
public:
  // The empty range [0, 0); call Init before the first pick.
  RandomNoRepeat() = default;
  explicit RandomNoRepeat(int max, int min = 0);

  // A new range starts over from the first cycle; the same range keeps the current cycle.
  void Init(int max, int min = 0);
  // Starts a cycle: every value back in the pool, except (from the second cycle on, for ranges
  // of more than one value) the last one handed out, which returns after the cycle's first pick.
  void Reset();

  // The next value. Draws one position from `random` per call (none while the pool holds a
  // single value). An empty range is a caller fault: logged, and `min` is returned.
  [[nodiscard]] int GetAvailable(Engine::Random& random);
  // Draws from the engine-wide generator.
  [[nodiscard]] int GetAvailable();

  [[nodiscard]] int Min() const noexcept { return _min; }
  [[nodiscard]] int Max() const noexcept { return _max; }
  // Cycles started since the range was set.
  [[nodiscard]] int Iteration() const noexcept { return _iteration; }

private:
  [[nodiscard]] bool HoldsSeveral() const noexcept { return _max - _min > 1; }

  std::vector<int> _available;
  int _min = 0;
  int _max = 0;
  int _last = 0;
  int _iteration = 0;
  int _requestNum = 0;     // picks in the current cycle
  bool _heldBack = false;  // _last is out of the pool until the cycle's first pick
};

}  // namespace Common::DataStructures::RuntimeSets
