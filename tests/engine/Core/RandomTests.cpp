/*
 * Checks the seeded generator: equal seeds repeat a sequence, known seeds give known numbers,
 * ranges keep their bounds, and draws are spread evenly. MixedDraws takes one value of each kind
 * in a fixed order, so two generators can be compared over all the mappings at once. Seeds are
 * fixed throughout, so a test gives the same result on each run. The global generator is shared
 * state, and the test that seeds it puts the default seed back.
 */
#include "engine/Core/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Random;

// A mix of every draw, so a change in any mapping shows up as a different sequence.
std::vector<double> MixedDraws(Random& random, int count) {
  // A double holds each 32-bit integer and float exactly, so comparing these lists hides no
  // difference.
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(random.NextUInt());
    draws.push_back(random.Next());
    draws.push_back(random.Next(17));
    draws.push_back(random.Next(-40, 40));
    draws.push_back(random.NextDouble());
    draws.push_back(random.Range(-2.5f, 9.0f));
    draws.push_back(random.Range(3, 11));
    draws.push_back(random.Value());
  }
  return draws;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(1234);
  Random b(1234);
  EXPECT_EQ(MixedDraws(a, 500), MixedDraws(b, 500));
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  Random a(1);
  Random b(2);
  EXPECT_NE(MixedDraws(a, 20), MixedDraws(b, 20));
}

TEST(RandomTest, SetSeedRestartsTheSequence) {
  Random random(99);
  const std::vector<double> first = MixedDraws(random, 50);
  // Draws under another seed come between, so the repeat depends on the seed alone and not on what
  // was drawn before.
  random.SetSeed(5);
  (void)MixedDraws(random, 3);
  random.SetSeed(99);
  EXPECT_EQ(MixedDraws(random, 50), first);
}

// Determinism guard: saved runs and replays depend on these exact numbers. If this fails, the
// engine or a mapping changed and every seeded sequence in the game changed with it.
TEST(RandomTest, GoldenSequenceForSeed42) {
  // Each mapping below starts from a fresh generator with this seed, so its numbers can be traced
  // back to these raw ones.
  Random raw(42);
  const std::array<std::uint32_t, 5> expectedRaw{1776835114u, 4165204688u, 17111135u, 2317295270u, 2792088233u};
  for (std::uint32_t expected : expectedRaw) EXPECT_EQ(raw.NextUInt(), expected);

  // The first raw number over 2^32 is about 0.4137; times six faces that is 2.48, so the first
  // roll is 1 + 2 = 3.
  Random dice(42);
  for (int expected : {3, 6, 1, 4, 4}) EXPECT_EQ(dice.Next(1, 7), expected);

  // Each double uses up two raw numbers: the first value, 0.4137, follows the first raw number,
  // but 0.00398 follows the third, 17111135 / 2^32.
  Random unit(42);
  for (double expected :
       {0.41370166348521298, 0.0039839967013189925, 0.65008370056627229, 0.68460201647193253, 0.83064748595511517})
    EXPECT_EQ(unit.NextDouble(), expected);

  // A float uses up one raw number: 0.4137 * 2 - 1 gives -0.1726, and the second raw number, about
  // 0.9698 of 2^32, gives 0.9396.
  Random range(42);
  for (float expected : {-0.172596633f, 0.939574599f, -0.992032051f, 0.0790747404f, 0.300167441f})
    EXPECT_EQ(range.Range(-1.0f, 1.0f), expected);
}

struct IntRangeCase {
  int min;
  int max;
};

TEST(RandomTest, IntegerRangesStayInsideAndExcludeTheMaximum) {
  // Besides plain ranges these cover a width that does not fit in an int, ranges of one value,
  // ranges touching either limit, and an empty and a reversed range.
  const std::array<IntRangeCase, 10> cases{{{0, 1},
                                            {0, 2},
                                            {0, 10},
                                            {-5, 5},
                                            {-10, -3},
                                            {INT_MIN, INT_MAX},
                                            {INT_MIN, INT_MIN + 1},
                                            {INT_MAX - 3, INT_MAX},
                                            {7, 7},
                                            {9, 3}}};
  Random random(7);
  for (const IntRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    for (int i = 0; i < 4000; ++i) {
      const int next = random.Next(c.min, c.max);
      const int range = random.Range(c.min, c.max);
      // An empty or reversed range has nothing to draw from and gives its minimum.
      if (c.max <= c.min) {
        ASSERT_EQ(next, c.min);
        ASSERT_EQ(range, c.min);
      } else {
        ASSERT_GE(next, c.min);
        ASSERT_LT(next, c.max);
        ASSERT_GE(range, c.min);
        ASSERT_LT(range, c.max);
      }
    }
  }
}

TEST(RandomTest, SmallRangesReachEveryValue) {
  Random random(3);
  std::array<int, 10> seen{};
  // Adding 5 turns -5 to 4 into the indices 0 to 9. About 200 hits are expected for each, so a
  // zero means a value that cannot be reached.
  for (int i = 0; i < 2000; ++i) ++seen[static_cast<std::size_t>(random.Next(-5, 5) + 5)];
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST(RandomTest, NextWithOneBoundAndWithout) {
  Random random(11);
  // Zero is the only value below 1, and bounds of zero or less give it too.
  for (int max : {1, 0, -1, INT_MIN}) EXPECT_EQ(random.Next(max), 0) << "max " << max;
  for (int i = 0; i < 10000; ++i) {
    const int bounded = random.Next(3);
    ASSERT_GE(bounded, 0);
    ASSERT_LT(bounded, 3);
    const int any = random.Next();
    ASSERT_GE(any, 0);
    ASSERT_LT(any, INT_MAX);
  }
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
  struct FloatRangeCase {
    float a;
    float b;
  };
  const std::array<FloatRangeCase, 6> cases{
      {{0.0f, 1.0f}, {-3.0f, -1.0f}, {5.0f, 5.0f}, {2.0f, -2.0f}, {-1e6f, 1e6f}, {0.1f, 0.1000001f}}};
  Random random(21);
  for (const FloatRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
    // Range accepts its float bounds in either order, as in 2 to -2, so they are sorted before the
    // check.
    const float low = std::min(c.a, c.b);
    const float high = std::max(c.a, c.b);
    for (int i = 0; i < 4000; ++i) {
      const float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low);
      // Float ranges may reach their upper bound, and so may Value below; integer ranges and
      // NextDouble may not.
      ASSERT_LE(value, high);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const double unit = random.NextDouble();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
}

// Chi-square over 10 buckets (9 degrees of freedom); 27.88 is the 0.1% critical value. The seed is
// fixed, so this cannot flake: it fails only when the mapping is skewed.
TEST(RandomTest, NextIsRoughlyUniform) {
  constexpr int kDraws = 100000;
  constexpr int kBuckets = 10;
  Random random(2024);
  std::array<int, kBuckets> ints{};
  std::array<int, kBuckets> floats{};
  for (int i = 0; i < kDraws; ++i) {
    ++ints[static_cast<std::size_t>(random.Next(kBuckets))];
    // Value can be exactly 1, which would index bucket 10, so the index is held at the last
    // bucket.
    ++floats[std::min(static_cast<std::size_t>(random.Value() * kBuckets), std::size_t{kBuckets - 1})];
  }
  const auto chiSquare = [](const std::array<int, kBuckets>& counts) {
    // 10000 draws are expected in each bucket; a bucket holding 10100 adds 100 * 100 / 10000 = 1
    // to the sum.
    const double expected = static_cast<double>(kDraws) / kBuckets;
    double sum = 0.0;
    for (int count : counts) sum += (count - expected) * (count - expected) / expected;
    return sum;
  };
  EXPECT_LT(chiSquare(ints), 27.88);
  EXPECT_LT(chiSquare(floats), 27.88);
}

// A span of 3 * 2^30 is where a plain modulo mapping is worst: the first third of the range would
// come up half of the time instead of a third.
TEST(RandomTest, WideRangesHaveNoModuloBias) {
  constexpr int kMin = INT_MIN;
  constexpr int kMax = 1 << 30;  // span 3 * 2^30
  // Each third is 2^30 wide, so the first ends that far above INT_MIN.
  constexpr int kFirstThirdEnd = INT_MIN + (1 << 30);
  constexpr int kDraws = 30000;
  Random random(8);
  int firstThird = 0;
  for (int i = 0; i < kDraws; ++i)
    if (random.Next(kMin, kMax) < kFirstThirdEnd) ++firstThird;
  // Chance alone moves the share by about 0.003 at this many draws, while a modulo mapping would
  // be off by about 0.17.
  EXPECT_NEAR(static_cast<double>(firstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, GlobalGeneratorIsSeedable) {
  Random& global = Random::Global();
  EXPECT_EQ(&global, &Random::Global());
  Random::SeedGlobal(77);
  Random local(77);
  EXPECT_EQ(MixedDraws(Random::Global(), 30), MixedDraws(local, 30));
  // Later users of the shared generator start from the default seed again.
  Random::SeedGlobal(Random::kDefaultSeed);
}

}  // namespace
