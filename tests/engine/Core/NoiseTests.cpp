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

// Pinned values: a change of the noise (lattice, gradients, fade curve or the mapping to [0, 1])
// moves every generated layout, so it must show up here and be explained.
TEST(PerlinNoiseTest, GoldenValues) {
  struct Sample {
    float x, y, value;
  };
  constexpr Sample kSamples[] = {
      {0.5f, 0.5f, 0.254233688f},    {1.25f, -3.75f, 0.615473568f},   {-7.3f, 2.9f, 0.685967445f},
      {12.01f, 0.33f, 0.203643888f}, {100.7f, -250.2f, 0.666745842f}, {10000.37f, -5000.53f, 0.797174275f},
  };
  for (const Sample& s : kSamples) EXPECT_NEAR(PerlinNoise(s.x, s.y), s.value, 1e-6f) << s.x << ", " << s.y;
  // Lattice points sit at the middle of the range.
  for (float x : {-3.0f, 0.0f, 7.0f}) EXPECT_FLOAT_EQ(PerlinNoise(x, 2.0f), 0.5f);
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
