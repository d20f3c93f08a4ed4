#pragma once
// The engine's random numbers: xoshiro128** seeded through splitmix64, mapped to ranges by our own
// code, so a seed gives the same sequence with every compiler and standard library (no
// std::uniform_*_distribution). Not thread-safe: one generator per thread, or lock around it.
#include <array>
#include <cstdint>

namespace Engine {

class Random {
public:
  explicit Random(std::uint64_t seed);

  // Restarts the sequence; the same seed always gives the same draws.
  void SetSeed(std::uint64_t seed);

  // Raw 32 random bits; every other draw is built from these.
  [[nodiscard]] std::uint32_t NextUInt();

  // In [0, INT32_MAX).
  [[nodiscard]] int Next();
  // In [0, maxExclusive); 0 when maxExclusive <= 1.
  [[nodiscard]] int Next(int maxExclusive);
  // In [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  [[nodiscard]] int Next(int minInclusive, int maxExclusive);
  // In [0, 1), with 53 random bits.
  [[nodiscard]] double NextDouble();

  // Between the two bounds, both included (either order is accepted).
  [[nodiscard]] float Range(float minInclusive, float maxInclusive);
  // Integer ranges exclude their maximum: same as Next(minInclusive, maxExclusive).
  [[nodiscard]] int Range(int minInclusive, int maxExclusive);
  // In [0, 1], both ends included.
  [[nodiscard]] float Value();

  // The engine-wide generator. It starts from kDefaultSeed; the program seeds it (--seed) so a
  // headless run repeats exactly.
  [[nodiscard]] static Random& Global();
  static void SeedGlobal(std::uint64_t seed);

  static constexpr std::uint64_t kDefaultSeed = 0;

private:
  // Uniform in [0, bound) for bound >= 1, without modulo bias (Lemire's multiply-and-reject).
  [[nodiscard]] std::uint32_t Bounded(std::uint32_t bound);

  std::array<std::uint32_t, 4> _state{};
};

}  // namespace Engine
