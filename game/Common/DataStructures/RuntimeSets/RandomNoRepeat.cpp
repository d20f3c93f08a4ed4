/*
 * Draws integers without replacement from a pool that Reset fills and GetAvailable empties,
 * refilling it when it runs out. The cycle count and the last pick carry over between cycles,
 * which is how a repeat at the boundary is prevented.
 */
#include "game/Common/DataStructures/RuntimeSets/RandomNoRepeat.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"

namespace Common::DataStructures::RuntimeSets {

RandomNoRepeat::RandomNoRepeat(int max, int min) : _min(min), _max(max) {
  Reset();
}

void RandomNoRepeat::Init(int max, int min) {
  if (max == _max && min == _min) return;
  _min = min;
  _max = max;
  // Reset raises this to 1, so the last pick of the old range is not held back from the new one.
  _iteration = 0;
  Reset();
}

void RandomNoRepeat::Reset() {
  _available.clear();
  for (int value = _min; value < _max; ++value) _available.push_back(value);
  _requestNum = 0;
  ++_iteration;
  // Held back for one pick so that a new cycle cannot open with the value the last one closed on.
  _heldBack = _iteration > 1 && HoldsSeveral() && std::erase(_available, _last) > 0;
}

int RandomNoRepeat::GetAvailable(Engine::Random& random) {
  if (_max <= _min) {
    Engine::Log::Error("RandomNoRepeat has an empty range [" + std::to_string(_min) + ", " + std::to_string(_max) +
                       "); call Init with max above min. Returning " + std::to_string(_min) + ".");
    return _min;
  }
  if (_available.empty()) Reset();
  const int position = random.Next(0, static_cast<int>(_available.size()));
  const int value = _available[static_cast<std::size_t>(position)];
  _available.erase(_available.begin() + position);
  // Must run before _last is overwritten. With [0, 3) closing on 2, the next pool is {0, 1};
  // picking 0 leaves {1}, and 2 then rejoins.
  if (_requestNum == 0 && _heldBack) {
    _available.push_back(_last);
    _heldBack = false;
  }
  ++_requestNum;
  _last = value;
  return value;
}

int RandomNoRepeat::GetAvailable() {
  return GetAvailable(Engine::Random::Global());
}

}  // namespace Common::DataStructures::RuntimeSets
