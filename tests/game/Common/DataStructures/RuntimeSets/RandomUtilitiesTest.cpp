/*
 * Exercises two random pickers: one chooses an index in proportion to its weight, the other hands
 * out the values of a range in shuffled cycles without giving a value twice in a row. Scripted
 * draws fix exact outcomes, seeded generators check shares, permutations and pinned sequences, and
 * a copied generator shows how many numbers a pick consumed. The tests of the overloads without a
 * generator seed the global one and finish by setting its default seed again, because that state
 * is shared with other tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "game/Common/DataStructures/RuntimeSets/RandomNoRepeat.h"
#include "game/Common/DataStructures/RuntimeSets/RandomWeighted.h"

namespace {

using Common::DataStructures::RuntimeSets::RandomNoRepeat;
using Common::DataStructures::RuntimeSets::RandomWeighted;

// ---------------------------------------------------------------- weighted

struct ScriptedDraws {
  std::vector<double> draws;
  // Counts the numbers consumed, so a test can tell a right pick made with too many draws from a
  // right one.
  int used = 0;
  double operator()() {
    if (used >= static_cast<int>(draws.size())) {
      // ADD_FAILURE records the failure but does not leave the function, so a value must still be
      // returned; this also avoids indexing past the end.
      ADD_FAILURE() << "drew more numbers than scripted";
      return 0.0;
    }
    return draws[static_cast<std::size_t>(used++)];
  }
};

struct WeightedCase {
  const char* name;
  std::vector<float> weights;
  std::vector<double> draws;
  // -1 when there are no weights to pick from.
  int index;
  int drawsUsed;
};

// Candidates are walked in order. Each draw is scaled by the sum of the weights not yet passed
// over and picks the candidate if it falls below that candidate's weight; otherwise the weight
// leaves the sum. The last candidate is taken without a draw.
TEST(RandomWeightedTest, TestsEachCandidateAgainstTheWeightStillInPlay) {
  // Boundary case: 0.25 * 4 = 1 is not below 1, so index 0 is passed; 0.5 * 3 = 1.5 passes index
  // 1, and index 2 is left after two draws. The strict comparison also keeps zero weights out,
  // since 0.0 * 1 = 0 is not below 0.
  const std::vector<WeightedCase> cases = {
      // 0.9 * 4 = 3.6 >= 1, the sum drops to 3; 0.1 * 3 = 0.3 < 1.
      {"second of 1,1,2", {1, 1, 2}, {0.9, 0.1}, 1, 2},
      {"first of 1,1,2", {1, 1, 2}, {0.2}, 0, 1},
      {"boundary is exclusive", {1, 1, 2}, {0.25, 0.5}, 2, 2},
      {"last needs no draw of its own", {1, 1, 2}, {0.9, 0.9}, 2, 2},
      {"single weight draws nothing", {5}, {}, 0, 0},
      {"no weights", {}, {}, -1, 0},
      {"zero weight first is never picked", {0, 1}, {0.0}, 1, 1},
      {"zero weight last is never reached", {1, 0}, {0.999}, 0, 1},
      {"zero weight in the middle", {1, 0, 1}, {0.6, 0.0}, 2, 2},
  };
  for (const WeightedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDraws draws{c.draws};
    // Passed through std::ref so that `used` is counted on this object rather than on a copy.
    EXPECT_EQ(RandomWeighted::GetRandomWeightedIndex(c.weights, std::ref(draws)), c.index);
    EXPECT_EQ(draws.used, c.drawsUsed);
  }
}

TEST(RandomWeightedTest, DrawsOneNumberPerCandidateFromTheGivenGenerator) {
  const std::array<float, 4> weights{3, 1, 1, 5};
  Engine::Random random(2024);
  for (int call = 0; call < 200; ++call) {
    // A copy taken before the pick, to replay the number of draws the pick should have used.
    Engine::Random expected = random;
    const int index = RandomWeighted::GetRandomWeightedIndex(weights, random);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    // Index 0 costs one draw and index 2 three, but index 3 also costs three, because the last of
    // four needs none.
    const int candidates = std::min(index + 1, 3);
    for (int i = 0; i < candidates; ++i) (void)expected.NextDouble();
    // Equal next outputs show that both generators have advanced equally far. It also moves
    // `random` on by one, which is harmless as the next round copies it afresh.
    ASSERT_EQ(random.NextUInt(), expected.NextUInt()) << "call " << call << " picked " << index;
  }
}

TEST(RandomWeightedTest, PicksInProportionToTheWeights) {
  const std::array<float, 3> weights{1, 1, 2};
  // With a fixed seed the counts are the same on each run, so the tolerance cannot fail by chance.
  Engine::Random random(12345);
  std::array<int, 3> counts{};
  constexpr int kPicks = 40000;
  for (int i = 0; i < kPicks; ++i)
    ++counts[static_cast<std::size_t>(RandomWeighted::GetRandomWeightedIndex(weights, random))];
  // Three standard deviations of a share near 0.25..0.5 over 40000 picks is about 0.0075.
  EXPECT_NEAR(counts[0] / double(kPicks), 0.25, 0.01);
  EXPECT_NEAR(counts[1] / double(kPicks), 0.25, 0.01);
  EXPECT_NEAR(counts[2] / double(kPicks), 0.50, 0.01);
}

// Pinned picks (checked against an independent model of the generator): a change to the
// generator, the draw order or the comparison shows here first.
TEST(RandomWeightedTest, SeededPicksArePinned) {
  const std::array<float, 3> weights{1, 1, 2};
  Engine::Random random(42);
  std::vector<int> picks;
  for (int i = 0; i < 16; ++i) picks.push_back(RandomWeighted::GetRandomWeightedIndex(weights, random));
  // Too short a run to judge shares: 0 appears once and 1 seven times although their weights are
  // equal.
  EXPECT_EQ(picks, (std::vector<int>{1, 2, 2, 1, 2, 2, 2, 2, 1, 1, 1, 1, 0, 2, 2, 1}));
}

TEST(RandomWeightedTest, WithoutAGeneratorDrawsFromTheGlobalOne) {
  const std::array<float, 3> weights{1, 1, 2};
  Engine::Random::SeedGlobal(99);
  Engine::Random local(99);
  // Equal picks over the whole run need both generators to be in the same state and to be drawn
  // from equally often.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(RandomWeighted::GetRandomWeightedIndex(weights), RandomWeighted::GetRandomWeightedIndex(weights, local));
  Engine::Random::SeedGlobal(Engine::Random::kDefaultSeed);
}

// ---------------------------------------------------------------- no repeat

// Picks `cycles` whole cycles and checks each is a permutation of the range and that no value
// follows itself, within a cycle or across a boundary.
void ExpectWholeCyclesWithoutRepeats(RandomNoRepeat& picker, Engine::Random& random, int min, int max, int cycles) {
  const int size = max - min;
  std::vector<int> expected;
  for (int v = min; v < max; ++v) expected.push_back(v);
  // One below the range, so the first pick cannot match it. It is carried over from cycle to
  // cycle, which is what checks the seams.
  int previous = min - 1;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    std::vector<int> got;
    for (int i = 0; i < size; ++i) {
      const int value = picker.GetAvailable(random);
      // A range of one value has to repeat itself.
      if (size > 1) {
        // A failed ASSERT leaves only this helper, which has to return void for the macro to
        // compile; the calling test goes on.
        ASSERT_NE(value, previous) << "cycle " << cycle << " pick " << i;
      }
      previous = value;
      got.push_back(value);
    }
    std::ranges::sort(got);
    ASSERT_EQ(got, expected) << "cycle " << cycle;
  }
}

TEST(RandomNoRepeatTest, EveryCycleIsAPermutationWithoutRepeatsAtTheSeams) {
  struct Range {
    int min, max;
  };
  // Covers one value, two values, a positive and a negative lower bound. With two values the first
  // pick settles the rest: after 0, 1 the next cycle may not open with 1, so it is 0, 1 again.
  for (const Range range : {Range{0, 1}, Range{0, 2}, Range{0, 3}, Range{5, 9}, Range{-3, 3}, Range{0, 10}}) {
    for (std::uint64_t seed : {1u, 7u, 31337u}) {
      SCOPED_TRACE("range [" + std::to_string(range.min) + ", " + std::to_string(range.max) + ") seed " +
                   std::to_string(seed));
      Engine::Random random(seed);
      // The upper bound comes first and is exclusive.
      RandomNoRepeat picker(range.max, range.min);
      ExpectWholeCyclesWithoutRepeats(picker, random, range.min, range.max, 40);
      // The number goes up with the first pick of a new cycle, not when one completes, so 40 full
      // cycles leave it at 40.
      EXPECT_EQ(picker.Iteration(), 40);
    }
  }
}

TEST(RandomNoRepeatTest, FourthPickOfThreeDiffersFromTheThird) {
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    Engine::Random random(seed);
    RandomNoRepeat picker(3);
    // Braces evaluate their elements from left to right, so first[2] really is the third pick. It
    // must be compared before the sort below moves it.
    std::vector<int> first{picker.GetAvailable(random), picker.GetAvailable(random), picker.GetAvailable(random)};
    const int fourth = picker.GetAvailable(random);
    EXPECT_NE(fourth, first[2]) << "seed " << seed;
    std::ranges::sort(first);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2})) << "seed " << seed;
  }
}

TEST(RandomNoRepeatTest, SingleValueRangeAlwaysGivesThatValue) {
  Engine::Random random(3);
  RandomNoRepeat picker(8, 7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(picker.GetAvailable(random), 7);
}

TEST(RandomNoRepeatTest, InitWithTheSameRangeKeepsTheCycle) {
  Engine::Random random(11);
  RandomNoRepeat picker;
  picker.Init(4);
  std::vector<int> cycle{picker.GetAvailable(random), picker.GetAvailable(random)};
  // Same range as Init(4), so the two picks already made still count and the next two complete the
  // permutation.
  picker.Init(4, 0);
  cycle.push_back(picker.GetAvailable(random));
  cycle.push_back(picker.GetAvailable(random));
  EXPECT_EQ(picker.Iteration(), 1);
  std::ranges::sort(cycle);
  EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3}));
}

TEST(RandomNoRepeatTest, InitWithANewRangeStartsOver) {
  Engine::Random random(5);
  RandomNoRepeat picker(3);
  // Seven picks of three are two full cycles plus the first pick of the third.
  for (int i = 0; i < 7; ++i) (void)picker.GetAvailable(random);
  EXPECT_EQ(picker.Iteration(), 3);
  picker.Init(23, 20);
  EXPECT_EQ(picker.Iteration(), 1);
  EXPECT_EQ(picker.Min(), 20);
  EXPECT_EQ(picker.Max(), 23);
  ExpectWholeCyclesWithoutRepeats(picker, random, 20, 23, 5);
}

TEST(RandomNoRepeatTest, ResetBeforeAnyPickNeverHandsOutAValueOutsideTheRange) {
  Engine::Random random(17);
  RandomNoRepeat picker(9, 5);
  // No value has been given out yet, so there is nothing to keep from coming first. If a reset put
  // some made-up last value into the pool, the sorted cycles below would not match 5 to 8.
  picker.Reset();
  picker.Reset();
  ExpectWholeCyclesWithoutRepeats(picker, random, 5, 9, 6);
}

TEST(RandomNoRepeatTest, ResetMidCycleStartsAFreshCycleWithoutTheLastValueFirst) {
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    Engine::Random random(seed);
    RandomNoRepeat picker(5);
    (void)picker.GetAvailable(random);
    const int last = picker.GetAvailable(random);
    // Two of the five values are already out; the new cycle must contain them again, with the
    // later one merely kept from opening it.
    picker.Reset();
    std::vector<int> cycle;
    for (int i = 0; i < 5; ++i) cycle.push_back(picker.GetAvailable(random));
    EXPECT_NE(cycle.front(), last) << "seed " << seed;
    std::ranges::sort(cycle);
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3, 4})) << "seed " << seed;
  }
}

// Pinned like the weighted picks above; the pool keeps its order when a value is taken out and
// the held-back value rejoins at its end.
TEST(RandomNoRepeatTest, SeededPicksArePinned) {
  Engine::Random random(42);
  RandomNoRepeat picker(4);
  std::vector<int> picks;
  for (int i = 0; i < 12; ++i) picks.push_back(picker.GetAvailable(random));
  // At the seams 2 is followed by 1, and 0 by 3.
  EXPECT_EQ(picks, (std::vector<int>{1, 3, 0, 2, /* cycle 2 */ 1, 3, 2, 0, /* cycle 3 */ 3, 2, 0, 1}));
}

TEST(RandomNoRepeatTest, WithoutAGeneratorDrawsFromTheGlobalOne) {
  Engine::Random::SeedGlobal(123);
  Engine::Random local(123);
  RandomNoRepeat global(6);
  RandomNoRepeat seeded(6);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(global.GetAvailable(), seeded.GetAvailable(local));
  Engine::Random::SeedGlobal(Engine::Random::kDefaultSeed);
}

TEST(RandomNoRepeatTest, EmptyRangeIsReportedAndGivesMin) {
  // Has to exist before the first pick in order to catch its report.
  Engine::LogCapture capture;
  Engine::Random random(1);
  RandomNoRepeat picker;
  // A default-constructed picker has an empty range too and reports it, which makes the second of
  // the two messages counted at the end.
  EXPECT_EQ(picker.GetAvailable(random), 0);
  picker.Init(2, 2);
  EXPECT_EQ(picker.GetAvailable(random), 2);
  EXPECT_EQ(capture.Count("RandomNoRepeat has an empty range [2, 2); call Init with max above min. Returning 2."), 1);
  EXPECT_EQ(capture.CountContaining("RandomNoRepeat has an empty range"), 2);
}

}  // namespace
