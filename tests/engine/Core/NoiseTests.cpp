#include "engine/Core/Noise.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::PerlinNoise;

// Points on an irregular grid that crosses lattice cells, negative coordinates and large ones.
template <class F>
void ForEachSample(F&& visit) {
  for (int i = -120; i < 120; ++i)
    for (int j = -120; j < 120; ++j) visit(i * 0.137f + 0.013f, j * 0.291f - 0.007f);
  for (int i = 0; i < 200; ++i) visit(10000.0f + i * 0.37f, -5000.0f - i * 0.53f);
}

TEST(PerlinNoiseTest, SamePointSameValue) {
  ForEachSample([](float x, float y) { ASSERT_EQ(PerlinNoise(x, y), PerlinNoise(x, y)); });
}

TEST(PerlinNoiseTest, StaysWithinUnitRangeAndIsNotConstant) {
  float low = 1.0f;
  float high = 0.0f;
  ForEachSample([&](float x, float y) {
    const float value = PerlinNoise(x, y);
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  });
  // The noise spans most of [0, 1]; a constant or badly scaled mapping would not.
  EXPECT_LT(low, 0.25f);
  EXPECT_GT(high, 0.75f);
}

TEST(PerlinNoiseTest, NeighbouringSamplesDifferLittle) {
  // Measured steepest step for 0.01 is about 0.0145; twice that still fails a noise that jumps.
  constexpr float kStep = 0.01f;
  constexpr float kBound = 0.03f;
  float steepest = 0.0f;
  ForEachSample([&](float x, float y) {
    const float here = PerlinNoise(x, y);
    steepest = std::max(steepest, std::fabs(PerlinNoise(x + kStep, y) - here));
    steepest = std::max(steepest, std::fabs(PerlinNoise(x, y + kStep) - here));
  });
  EXPECT_LT(steepest, kBound);
  EXPECT_GT(steepest, 0.0f);
}

}  // namespace
