#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/Tween/Ease.h"

namespace TweenTests {
namespace {

using Engine::Ease;

struct EasePoint {
  Ease ease;
  const char* name;
  float half;  // closed form of the curve at t = 0.5
};
// Failure messages name the row instead of dumping its bytes.
void PrintTo(const EasePoint& c, std::ostream* os) {
  *os << c.name;
}

// Values at t = 0.5 worked out by hand from the closed forms, e.g. InBack:
// 2.70158 * 0.125 - 1.70158 * 0.25; OutBounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
const std::vector<EasePoint> kHalfPoints = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

class EaseTable : public TweenTest, public ::testing::WithParamInterface<EasePoint> {};

// One real tween per curve, 0 -> 10 over 2 s, sampled at its start, middle and end.
TEST_P(EaseTable, FloatTweenFollowsTheCurve) {
  const EasePoint& point = GetParam();
  Engine::Tween tween = ValueTo(10.0f, 2.0f).SetEase(point.ease);
  Step(0.0f);
  EXPECT_EQ(value, 0.0f);
  Step(1.0f);
  EXPECT_NEAR(value, 10.0f * point.half, 1e-4f);
  Step(1.0f);
  EXPECT_EQ(value, 10.0f) << "the end value must be exact";
  EXPECT_TRUE(tween.IsComplete());
}

TEST_P(EaseTable, EvaluateHitsTheEndPointsExactly) {
  const EasePoint& point = GetParam();
  EXPECT_EQ(Engine::Evaluate(point.ease, 0.0f), 0.0f);
  EXPECT_EQ(Engine::Evaluate(point.ease, 1.0f), 1.0f);
  EXPECT_NEAR(Engine::Evaluate(point.ease, 0.5f), point.half, 1e-5f);
  // Outside [0, 1] the progress is clamped.
  EXPECT_EQ(Engine::Evaluate(point.ease, -0.5f), 0.0f);
  EXPECT_EQ(Engine::Evaluate(point.ease, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseTable, ::testing::ValuesIn(kHalfPoints),
                         [](const auto& info) { return std::string(info.param.name); });

struct Family {
  const char* name;
  Ease in, out, inOut;
};
// Failure messages name the row instead of dumping its bytes.
void PrintTo(const Family& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<Family> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

// The three members of a family are one curve seen three ways: Out mirrors In, and InOut is In
// squeezed into the first half and Out into the second. (Elastic's InOut uses its own period,
// so it is left out here.)
TEST_P(EaseFamily, OutMirrorsInAndInOutJoinsBothHalves) {
  const Family& f = GetParam();
  for (int i = 1; i < 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    SCOPED_TRACE(t);
    EXPECT_NEAR(Engine::Evaluate(f.out, t), 1.0f - Engine::Evaluate(f.in, 1.0f - t), 2e-5f);
    const float expected =
        t < 0.5f ? Engine::Evaluate(f.in, 2.0f * t) / 2.0f : 0.5f + Engine::Evaluate(f.out, 2.0f * t - 1.0f) / 2.0f;
    if (f.in == Ease::InBack) {
      // Penner's InOutBack overshoots with a larger constant (1.70158 * 1.525) than In/OutBack.
      EXPECT_LT(Engine::Evaluate(f.inOut, 0.1f), 0.0f);
      EXPECT_GT(Engine::Evaluate(f.inOut, 0.9f), 1.0f);
    } else {
      EXPECT_NEAR(Engine::Evaluate(f.inOut, t), expected, 2e-5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenEase, BackAndElasticLeaveTheUnitRangeBounceDoesNot) {
  float backMin = 1.0f, elasticMax = 0.0f, bounceMin = 1.0f, bounceMax = 0.0f;
  for (int i = 1; i < 200; ++i) {
    const float t = static_cast<float>(i) / 200.0f;
    backMin = std::min(backMin, Engine::Evaluate(Ease::InBack, t));
    elasticMax = std::max(elasticMax, Engine::Evaluate(Ease::OutElastic, t));
    bounceMin = std::min(bounceMin, Engine::Evaluate(Ease::OutBounce, t));
    bounceMax = std::max(bounceMax, Engine::Evaluate(Ease::OutBounce, t));
  }
  EXPECT_NEAR(backMin, -0.1f, 0.01f);  // InBack's well-known dip of about 10%
  EXPECT_GT(elasticMax, 1.3f);
  EXPECT_GE(bounceMin, 0.0f);
  EXPECT_LE(bounceMax, 1.0f);
  // OutBounce touches 1 at each landing: 1/2.75, 2/2.75 and 2.5/2.75 are its contact points.
  EXPECT_NEAR(Engine::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
  EXPECT_NEAR(Engine::Evaluate(Ease::OutBounce, 2.0f / 2.75f), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace TweenTests
