/*
 * Pins down how float values become integers and text. Two rules coexist: truncation toward zero,
 * and rounding to nearest with halves going to the even neighbour. One parameter table drives the
 * bare conversion functions and the reference kinds built on them, so a kind that switches rules
 * fails on values such as 2.9. Separate tests cover out-of-range input, NaN and the text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/Log.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReferenceChoice.h"

namespace {
using namespace Common::DataStructures::NumberVariables;

struct ConversionCase {
  float value;
  int truncated;  // FloatReference, NumericReferenceChoice, IntVariable.SetValue, Int store writes
  int rounded;    // NumericReference: nearest, halves to even
};

class NumberConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(NumberConversionTest, EveryReferenceKindUsesItsOwnIntegerRule) {
  const ConversionCase c = GetParam();
  EXPECT_EQ(TruncateToInt(c.value), c.truncated);
  EXPECT_EQ(RoundHalfToEvenToInt(c.value), c.rounded);

  EXPECT_EQ(FloatReference::Constant(c.value).ToInt(), c.truncated);
  EXPECT_EQ(static_cast<int>(FloatReference::Memory(c.value)), c.truncated);
  EXPECT_EQ(NumericReference::Constant(c.value).ToInt(), c.rounded);
  EXPECT_EQ(static_cast<int>(NumericReference::Memory(c.value)), c.rounded);

  NumericReferenceChoice choice;
  // With this data type the choice reads its NumericReference member. The choice still truncates:
  // 2.9 gives 2 here, while the same NumericReference asked directly gives 3.
  choice.state().dataType = DataType::FormulaOrAny;
  choice.state().variable = NumericReference::Constant(c.value);
  EXPECT_EQ(choice.ToInt(), c.truncated);

  IntVariable variable;
  variable.SetValue(c.value);
  EXPECT_EQ(variable.value, c.truncated);
}

// Halves on both sides of zero separate the rules: 2.5 rounds down to 2 but 3.5 rounds up to 4, as
// both go to the even neighbour. The last case is exactly 1000000.5 as a float, so it is a true
// half as well.
INSTANTIATE_TEST_SUITE_P(Table, NumberConversionTest,
                         ::testing::Values(ConversionCase{0.0f, 0, 0}, ConversionCase{2.9f, 2, 3},
                                           ConversionCase{-2.9f, -2, -3}, ConversionCase{2.5f, 2, 2},
                                           ConversionCase{3.5f, 3, 4}, ConversionCase{-2.5f, -2, -2},
                                           ConversionCase{-3.5f, -3, -4}, ConversionCase{0.5f, 0, 0},
                                           ConversionCase{-0.5f, 0, 0}, ConversionCase{1.5f, 1, 2},
                                           ConversionCase{-1.5f, -1, -2}, ConversionCase{2.4999f, 2, 2},
                                           ConversionCase{2.5001f, 2, 3}, ConversionCase{-7.0f, -7, -7},
                                           ConversionCase{1e6f + 0.5f, 1000000, 1000000}));

TEST(NumberConversionLimitsTest, OutOfRangeSaturatesAndNaNIsZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // A plain cast of a value outside the int range is undefined in C++, so the functions must clamp
  // before casting.
  EXPECT_EQ(TruncateToInt(1e20), kMax);
  EXPECT_EQ(TruncateToInt(-1e20), kMin);
  EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(TruncateToInt(std::nan("")), 0);
  EXPECT_EQ(RoundHalfToEvenToInt(1e20), kMax);
  EXPECT_EQ(RoundHalfToEvenToInt(-std::numeric_limits<double>::infinity()), kMin);
  EXPECT_EQ(RoundHalfToEvenToInt(std::nan("")), 0);
}

TEST(NumberConversionLimitsTest, FloatTextIsTheShortestForm) {
  EXPECT_EQ(FormatFloat(3.0f), "3");
  EXPECT_EQ(FormatFloat(2.5f), "2.5");
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(-4.25f), "-4.25");
}

}  // namespace
