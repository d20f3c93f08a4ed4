/*
 * Checks a condition that compares two numeric references and can be used as a boolean. A table
 * runs each comparison code against a smaller, an equal and a larger value, and also checks the
 * symbol and the text form. Further tests show that the sources are read again at each check, that
 * assigning to the condition has no effect, and that a clone can be changed on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericComparison.h"

namespace {
using namespace Common::DataStructures::NumberVariables;

// The type is a plain int so that the table can pass codes that have no comparison.
NumericComparison Compare(float a, int type, float b) {
  NumericComparison c;
  c.value = NumericReference::Constant(a);
  c.comparisonType = static_cast<ComparisonType>(type);
  c.compareTo = NumericReference::Constant(b);
  return c;
}

struct ComparisonCase {
  int type;
  std::string symbol;
  bool less;     // 3 ? 5
  bool equal;    // 5 ? 5
  bool greater;  // 7 ? 5
};

class NumericComparisonTableTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(NumericComparisonTableTest, ComparesValueAgainstCompareTo) {
  const ComparisonCase& c = GetParam();
  EXPECT_EQ(Compare(3, c.type, 5).Value(), c.less);
  EXPECT_EQ(Compare(5, c.type, 5).Value(), c.equal);
  EXPECT_EQ(Compare(7, c.type, 5).Value(), c.greater);
  EXPECT_EQ(Compare(3, c.type, 5).GetSymbol(), c.symbol);
  EXPECT_EQ(Compare(3, c.type, 5).ToString(), "3" + c.symbol + "5");
}

// Codes 0 and 7 lie just outside the working range 1 to 6. They are false for all three inputs and
// have an empty symbol, so their text for 3 and 5 is "35".
INSTANTIATE_TEST_SUITE_P(
    Table, NumericComparisonTableTest,
    ::testing::Values(ComparisonCase{0, "", false, false, false}, ComparisonCase{1, "==", false, true, false},
                      ComparisonCase{2, "!=", true, false, true}, ComparisonCase{3, ">", false, false, true},
                      ComparisonCase{4, "<", true, false, false}, ComparisonCase{5, "<=", true, true, false},
                      ComparisonCase{6, ">=", false, true, true}, ComparisonCase{7, "", false, false, false}));

TEST(NumericComparisonTest, TextOfGreaterOrEqualIsThreeCharacters) {
  EXPECT_EQ(Compare(3, 6, 5).ToString(), "3>=5");
}

TEST(NumericComparisonTest, EqualityIsExactOnFloats) {
  // The two sides differ only around the seventh decimal, which a comparison with a tolerance
  // would accept.
  EXPECT_FALSE(Compare(0.1f + 0.2f, 1, 0.3000001f).Value());
  EXPECT_TRUE(Compare(0.5f, 1, 0.5f).Value());
}

TEST(NumericComparisonTest, ReadsTheSourcesAtEveryCheckAndCannotBeAssigned) {
  FloatVariable trees;
  trees.value = 2.0f;
  NumericComparison noneLeft;
  noneLeft.value = NumericReference::Data(&trees);
  noneLeft.comparisonType = ComparisonType::LessOrEqual;
  noneLeft.compareTo = NumericReference::Constant(0.0f);
  IBool& condition = noneLeft;
  EXPECT_FALSE(condition.Value());
  // Set comes with the IBool interface but does nothing here: 2 <= 0 stays false even after
  // Set(true).
  condition.Set();
  condition.Set(true);
  EXPECT_FALSE(condition.Value());
  trees.value = 0.0f;
  EXPECT_TRUE(condition.Value());
  // The ignored writes must not have redirected or replaced the source either.
  EXPECT_EQ(noneLeft.value.useChoice, UseChoice::DataVariable);

  NumericComparison copy = noneLeft.Clone();
  copy.comparisonType = ComparisonType::Greater;
  EXPECT_TRUE(noneLeft.Value());
  // With trees at 0, the original 0 <= 0 holds while the clone's 0 > 0 does not.
  EXPECT_FALSE(copy.Value());
}

}  // namespace
