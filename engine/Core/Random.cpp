#include "engine/Core/Random.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
  SetSeed(seed);
}

void Random::SetSeed(std::uint64_t seed) {
  // splitmix64 is a bijection of its counter, so two consecutive outputs are never both zero and
  // the state can never be the all-zero state xoshiro cannot leave.
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  _state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
            static_cast<std::uint32_t>(b >> 32)};
}

std::uint32_t Random::NextUInt() {
  // xoshiro128** 1.1 (Blackman and Vigna).
  const std::uint32_t result = Rotl(_state[1] * 5u, 7) * 9u;
  const std::uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 11);
  return result;
}

std::uint32_t Random::Bounded(std::uint32_t bound) {
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound: products whose low word falls below it belong to an incomplete stripe.
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::Next() {
  return static_cast<int>(Bounded(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
}

int Random::Next(int maxExclusive) {
  return Next(0, maxExclusive);
}

int Random::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span can reach 2^32 - 1 (INT32_MIN to INT32_MAX); unsigned arithmetic wraps correctly.
  const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
  if (span == 1) return minInclusive;
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Bounded(span));
}

double Random::NextDouble() {
  const std::uint64_t high = NextUInt();
  const std::uint64_t low = NextUInt();
  const std::uint64_t bits = ((high << 32) | low) >> 11;
  return static_cast<double>(bits) * 0x1.0p-53;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = static_cast<double>(Value());
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  // Rounding to float may step just past a bound; keep the promise that both bounds contain it.
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), low, high);
}

int Random::Range(int minInclusive, int maxExclusive) {
  return Next(minInclusive, maxExclusive);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 0 and 1 both reachable.
  const std::uint32_t bits = NextUInt() >> 8;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

Random& Random::Global() {
  static Random global(kDefaultSeed);
  return global;
}

void Random::SeedGlobal(std::uint64_t seed) {
  Global().SetSeed(seed);
}

}  // namespace Engine
