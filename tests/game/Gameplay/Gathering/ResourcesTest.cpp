// The resource record: in-place arithmetic, all-six comparisons, the kind/index maps, scaling.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Common/DataExtensions.h"
#include "game/Gameplay/Gathering/Resources.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using Gameplay::Gathering::Resources;
using Amounts = std::array<std::int32_t, Resources::Lenght>;

// The two ends of the range are used for wrapping sums, for scaling that stops at the limit, and
// as far-off indexes.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Zero can never be the left side of the in-place operators, so nobody can change it.
template <class Left>
concept InPlaceOperand = requires(Left left, const Resources& b) {
  // These expressions are checked for compiling and never run. A const left side makes the concept
  // false instead of stopping the build.
  left + b;
  left - b;
  left * 2;
};
static_assert(InPlaceOperand<Resources&> && InPlaceOperand<Resources&&>);
// The double parentheses make decltype give the type of Zero as an expression, a reference that
// keeps its const.
static_assert(!InPlaceOperand<const Resources&> && !InPlaceOperand<decltype((Resources::Zero))>);

// Fills the array directly, so the tables can state amounts without relying on the constructors,
// which have a test of their own.
Resources Make(Amounts amounts) {
  Resources r;
  r.values = amounts;
  return r;
}

// ---- arithmetic: the left side is changed and returned as itself; the right side is untouched

struct ArithmeticCase {
  // Becomes part of the test's name, so it must be unique within its table and hold no spaces or
  // punctuation.
  const char* name;
  Amounts a;
  Amounts b;  // right record; for "*" only b[0] is used, as the factor
  char op;
  // The left record after the operation, which is also what the operation returns.
  Amounts expected;
};

class ResourcesArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ResourcesArithmetic, ChangesTheLeftSideAndReturnsIt) {
  const ArithmeticCase& c = GetParam();
  Resources a = Make(c.a);
  const Resources b = Make(c.b);

  // Null until an operator has run, so a row with an unknown op fails the identity check below.
  Resources* returned = nullptr;
  switch (c.op) {
    case '+':
      // Taking the address compiles only because the operator returns a reference; the pointer
      // then tells the record itself from an equal copy.
      returned = &(a + b);
      break;
    case '-':
      returned = &(a - b);
      break;
    case '*':
      returned = &(a * c.b[0]);
      break;
  }

  EXPECT_EQ(returned, &a) << "the result must be the left record itself, not a copy";
  EXPECT_EQ(a.values, c.expected);
  EXPECT_EQ(b.values, c.b) << "the right record must not change";
}

// Amounts are signed and not clamped: 3 - 5 gives -2, and subtracting -1 from 1 gives 2. Past the
// range a sum wraps, so the largest value plus 1 becomes the smallest, and the smallest minus 1
// the largest.
INSTANTIATE_TEST_SUITE_P(
    Resources, ResourcesArithmetic,
    ::testing::Values(
        ArithmeticCase{
            "AddsAmountByAmount", {1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, '+', {11, 22, 33, 44, 55, 66}},
        ArithmeticCase{"AddsSignedAmounts", {5, 5, 5, 5, 5, 5}, {-5, -6, 0, 1, -10, 2}, '+', {0, -1, 5, 6, -5, 7}},
        ArithmeticCase{
            "SpendingMoreThanHeldGoesNegative", {3, 0, 7, 0, 1, 0}, {5, 1, 7, 0, 0, 2}, '-', {-2, -1, 0, 0, 1, -2}},
        ArithmeticCase{
            "SubtractsNegativeAsGain", {1, 1, 1, 1, 1, 1}, {-1, -2, -3, -4, -5, -6}, '-', {2, 3, 4, 5, 6, 7}},
        ArithmeticCase{"MultipliesEveryKindByInteger", {1, -2, 3, 0, 5, 6}, {3}, '*', {3, -6, 9, 0, 15, 18}},
        ArithmeticCase{"MultiplyByZeroClears", {9, 8, 7, 6, 5, 4}, {0}, '*', {0, 0, 0, 0, 0, 0}},
        ArithmeticCase{"MultiplyByNegativeFlipsSigns", {1, -2, 0, 4, 0, 0}, {-1}, '*', {-1, 2, 0, -4, 0, 0}},
        ArithmeticCase{"OverflowWrapsLikeTwosComplement",
                       {kMax, kMin, 0, 0, 0, 0},
                       {1, -1, 0, 0, 0, 0},
                       '+',
                       {kMin, kMax, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourcesArithmeticUse, ASumChangesItsLeftOperandUnlessTheCallerCopiesFirst) {
  Resources total(10, 0, 0, 0, 0, 0);
  const Resources gained(5, 1, 0, 0, 0, 0);

  // The temporary from Copy is the left side, so it takes the change: 10 + 5 = 15 lands there and
  // total keeps 10.
  const Resources fromCopy = total.Copy() + gained;
  EXPECT_EQ(total.values, (Amounts{10, 0, 0, 0, 0, 0})) << "a copy on the left keeps the original";
  EXPECT_EQ(fromCopy.values, (Amounts{15, 1, 0, 0, 0, 0}));

  // Without a copy the same sum changes total as well; sum is then a separate record with equal
  // amounts.
  const Resources sum = total + gained;  // copies out of the changed left side
  EXPECT_EQ(total.values, (Amounts{15, 1, 0, 0, 0, 0}));
  EXPECT_EQ(sum.values, total.values);

  // Chained: both additions land in the leftmost record.
  Resources chain(1);
  // The first sum returns chain itself, which is the left side of the second: 1 + 5 + 5 = 11 for
  // Wood and 1 + 1 + 1 = 3 for Rock.
  chain + gained + gained;
  EXPECT_EQ(chain.values, (Amounts{11, 3, 1, 1, 1, 1}));

  // The compound forms are the same operations.
  Resources compound(2);
  // Wood runs 2 + 5 = 7, then 7 - 1 = 6, then 6 * 2 = 12. A kind that gained nothing runs 2, 1, 2.
  compound += gained;
  compound -= Resources(1);
  compound *= 2;
  EXPECT_EQ(compound.values, (Amounts{12, 4, 2, 2, 2, 2}));
  // Zero is shared by its users, so it is checked once more after all these in-place changes.
  EXPECT_TRUE(Resources::Zero.IsZero());
}

TEST(ResourcesArithmeticUse, CopiesAreIndependent) {
  Resources original(1, 2, 3, 4, 5, 6);
  Resources copied(original);
  Resources viaCopy = original.Copy();
  // Changes one slot in the original and another in the first copy. Shared storage would make
  // either change show up in the other records.
  original[0] = 100;
  copied[1] = 200;
  EXPECT_EQ(original.values, (Amounts{100, 2, 3, 4, 5, 6}));
  EXPECT_EQ(copied.values, (Amounts{1, 200, 3, 4, 5, 6}));
  EXPECT_EQ(viaCopy.values, (Amounts{1, 2, 3, 4, 5, 6}));
}

TEST(ResourcesConstruction, ConstructorsFillInIndexOrder) {
  EXPECT_EQ(Resources().values, (Amounts{0, 0, 0, 0, 0, 0}));
  // A single argument fills all six amounts, not just the first.
  EXPECT_EQ(Resources(7).values, (Amounts{7, 7, 7, 7, 7, 7}));
  const Resources r(1, 2, 3, 4, 5, 6);
  // Ties the argument order to the kinds; the six distinct values would expose any two that were
  // swapped.
  EXPECT_EQ(r[PickupType::Wood], 1);
  EXPECT_EQ(r[PickupType::Rock], 2);
  EXPECT_EQ(r[PickupType::Bone], 3);
  EXPECT_EQ(r[PickupType::Skull], 4);
  EXPECT_EQ(r[PickupType::Gem], 5);
  EXPECT_EQ(r[PickupType::DinoEgg], 6);
}

// ---- comparisons: each relation must hold for all six amounts

struct ComparisonCase {
  const char* name;
  Amounts a;
  Amounts b;
  // Six separate expectations, since one cannot be derived from another: when > is false, <= may
  // be false too, as in the mixed row.
  bool greater, less, greaterEqual, lessEqual, equal, atLeastOneHigher;
};

class ResourcesComparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ResourcesComparison, HoldsOnlyWhenTrueForEveryAmount) {
  const ComparisonCase& c = GetParam();
  const Resources a = Make(c.a);
  const Resources b = Make(c.b);
  EXPECT_EQ(a > b, c.greater) << ">";
  EXPECT_EQ(a < b, c.less) << "<";
  EXPECT_EQ(a >= b, c.greaterEqual) << ">=";
  EXPECT_EQ(a <= b, c.lessEqual) << "<=";
  EXPECT_EQ(a.IsEqual(b), c.equal) << "IsEqual";
  // Needs one amount higher and none lower, which the table shows as >= holding without equality.
  EXPECT_EQ(a.AtLeastOneHigher(b), c.atLeastOneHigher) << "AtLeastOneHigher";
  EXPECT_EQ(a.values, c.a) << "comparisons must not change their operands";
}

// With one amount higher and five equal, > is false but >= is true. In the mixed row 9 beats 1
// while 0 is below 2, so every relation fails, AtLeastOneHigher among them.
INSTANTIATE_TEST_SUITE_P(
    Resources, ResourcesComparison,
    ::testing::Values(
        //                        a                    b                    >      <      >=     <=     ==     1up
        ComparisonCase{"Equal", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, false, false, true, true, true, false},
        ComparisonCase{"AllGreater", {2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}, true, false, true, false, false, true},
        ComparisonCase{"AllLess", {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, false, true, false, true, false, false},
        ComparisonCase{
            "OneGreaterRestEqual", {1, 2, 3, 4, 5, 9}, {1, 2, 3, 4, 5, 6}, false, false, true, false, false, true},
        ComparisonCase{
            "OneLessRestEqual", {1, 2, 3, 4, 5, 5}, {1, 2, 3, 4, 5, 6}, false, false, false, true, false, false},
        ComparisonCase{
            "MixedHoldsNothing", {9, 0, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, false, false, false, false, false, false},
        ComparisonCase{
            "ZeroAgainstZero", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, false, false, true, true, true, false},
        ComparisonCase{
            "OnePositiveAgainstZero", {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, false, false, true, false, false, true},
        ComparisonCase{"PositiveAndNegativeAgainstZero",
                       {5, 0, 0, -1, 0, 0},
                       {0, 0, 0, 0, 0, 0},
                       false,
                       false,
                       false,
                       false,
                       false,
                       false},
        ComparisonCase{"AllNegativeAgainstZero",
                       {-1, -1, -1, -1, -1, -1},
                       {0, 0, 0, 0, 0, 0},
                       false,
                       true,
                       false,
                       true,
                       false,
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourcesQueries, IsZeroOnlyWhenAllSixAreZero) {
  EXPECT_TRUE(Resources().IsZero());
  EXPECT_TRUE(Resources::Zero.IsZero());
  for (int i = 0; i < Resources::Lenght; ++i) {
    Resources r;
    // One slot is non-zero at a time, so a slot left out of the check would be noticed. The
    // alternating sign shows that a negative amount is not zero either.
    r[i] = (i % 2 == 0) ? 1 : -1;
    EXPECT_FALSE(r.IsZero()) << "index " << i;
  }
}

TEST(ResourcesQueries, AtLeastOneHigherThanZero) {
  EXPECT_FALSE(Resources().AtLeastOneHigher(Resources::Zero));
  EXPECT_TRUE(Resources(0, 0, 1, 0, 0, 0).AtLeastOneHigher(Resources::Zero));
  // Wood and Bone are higher, but the single -1 is enough to make it false.
  EXPECT_FALSE(Resources(3, 0, 1, -1, 0, 0).AtLeastOneHigher(Resources::Zero));
}

// ---- the kind <-> index maps and the indexers

TEST(ResourcesIndexMaps, EveryKindMapsToItsSlotOrMinusOne) {
  struct Row {
    PickupType type;
    int index;
  };
  const std::vector<Row> rows = {
      {PickupType::Wood, 0},  {PickupType::Rock, 1},    {PickupType::Bone, 2},    {PickupType::Skull, 3},
      {PickupType::Gem, 4},   {PickupType::DinoEgg, 5}, {PickupType::Health, -1}, {PickupType::Weapon, -1},
      {PickupType::Buff, -1}, {PickupType::None, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Resources::GetIndex(row.type), row.index) << static_cast<int>(row.type);
    // The way back is checked for real slots only: several kinds share -1, and that index maps to
    // None.
    if (row.index >= 0) EXPECT_EQ(Resources::GetPickupType(row.index), row.type) << row.index;
  }
  // Covers the nearest index on each side as well as the extremes. The lookup answers None and
  // does not throw, unlike the indexers.
  for (int outside : {-1, 6, 7, 100, kMin, kMax})
    EXPECT_EQ(Resources::GetPickupType(outside), PickupType::None) << outside;
}

TEST(ResourcesIndexMaps, KindIndexerReachesTheSameSlotAsTheIndex) {
  Resources r;
  // Writes through the kind and reads through the index. The amounts 10 to 60 all differ, so two
  // kinds sharing or swapping a slot would show.
  for (int i = 0; i < Resources::Lenght; ++i) r[Resources::GetPickupType(i)] = 10 * (i + 1);
  EXPECT_EQ(r.values, (Amounts{10, 20, 30, 40, 50, 60}));
  for (int i = 0; i < Resources::Lenght; ++i) EXPECT_EQ(r[i], 10 * (i + 1));
}

TEST(ResourcesIndexMaps, AccessOutsideTheSixKindsFails) {
  Resources r(1);
  // A const view of the same record, so that the const overloads of the indexers are exercised
  // too.
  const Resources& constant = r;
  for (PickupType type : {PickupType::Health, PickupType::Weapon, PickupType::Buff, PickupType::None}) {
    EXPECT_THROW((void)r[type], std::out_of_range) << static_cast<int>(type);
    EXPECT_THROW((void)constant[type], std::out_of_range) << static_cast<int>(type);
    EXPECT_THROW(r.Multiply(type, 2.0f), std::out_of_range) << static_cast<int>(type);
  }
  // The first index outside the range on either side.
  for (int index : {-1, 6}) {
    EXPECT_THROW((void)r[index], std::out_of_range) << index;
    EXPECT_THROW((void)constant[index], std::out_of_range) << index;
    EXPECT_THROW(r.Multiply(index, 2.0f), std::out_of_range) << index;
  }
  // The range check has to come before any write, in Multiply as well, so all six stay at 1.
  EXPECT_EQ(r.values, (Amounts{1, 1, 1, 1, 1, 1})) << "a failed access must change nothing";
}

// ---- scaling by a float factor: truncated toward zero

TEST(ResourcesScaling, MultiplyChangesOneAmountTruncatingTowardZero) {
  struct Row {
    std::int32_t amount;
    float factor;
    std::int32_t expected;
  };
  // Truncation is toward zero: -7 * 0.5 is -3.5 and gives -3, where rounding down would give -4.
  // Results beyond the range stop at its limit, unlike the wrapping integer sums above, and a
  // factor that is not a number gives 0.
  const std::vector<Row> rows = {
      {7, 0.5f, 3},       {-7, 0.5f, -3},
      {1, 0.5f, 0},       {-1, 0.99f, 0},
      {10, 1.5f, 15},     {3, 0.0f, 0},
      {5, -1.0f, -5},     {kMax, 2.0f, kMax},
      {kMin, 2.0f, kMin}, {4, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Row& row : rows) {
    // The other slots hold 9, so a write to the wrong one would show. The index form is tried on
    // slot 3 and the kind form on Gem, slot 4.
    Resources byIndex(9);
    byIndex[3] = row.amount;
    byIndex.Multiply(3, row.factor);
    EXPECT_EQ(byIndex.values, (Amounts{9, 9, 9, row.expected, 9, 9})) << row.amount << " * " << row.factor;

    Resources byType(9);
    byType[PickupType::Gem] = row.amount;
    byType.Multiply(PickupType::Gem, row.factor);
    EXPECT_EQ(byType.values, (Amounts{9, 9, 9, 9, row.expected, 9})) << row.amount << " * " << row.factor;
  }
}

TEST(ResourcesScaling, MultiplyCommonScalesWoodRockBoneOnly) {
  Resources r(7, 3, 1, 4, 9, 2);
  r.MultiplyCommon(0.5f);
  // 3.5, 1.5 and 0.5 truncate to 3, 1 and 0; the last three amounts are left as they were.
  EXPECT_EQ(r.values, (Amounts{3, 1, 0, 4, 9, 2}));

  Resources negative(-7, -3, 10, -4, -9, -2);
  negative.MultiplyCommon(2.5f);
  // -17.5 becomes -17 and -7.5 becomes -7, again toward zero, while 10 * 2.5 is exactly 25.
  EXPECT_EQ(negative.values, (Amounts{-17, -7, 25, -4, -9, -2}));
}

// ---- the saved layout is unchanged by the record's behaviour

TEST(ResourcesSavedForm, RoundTripsThroughTheRecordFormat) {
  // A mix of negative, zero and both extremes, to show that the text form keeps the full signed
  // range.
  const Resources r(7, -1, 0, 12, kMax, kMin);
  const std::string text = Common::DataExtensions::ToJson(r);
  // The first and last occurrence would differ if the member were written twice.
  EXPECT_EQ(text.find("\"values\""), text.rfind("\"values\"")) << "one member only: " << text;
  const auto back = Common::DataExtensions::ToDeserialized<Resources>(text);
  // ASSERT ends the test here, since the next line dereferences the optional.
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_TRUE(back->IsEqual(r));
  // Fixed text pins the layout itself. If writer and reader changed together the round trip above
  // would still pass, but records already saved in this form would no longer load.
  const auto compact = Common::DataExtensions::ToDeserialized<Resources>(R"({"values":[1,2,3,4,5,6]})");
  ASSERT_TRUE(compact.has_value());
  EXPECT_EQ(compact->values, (Amounts{1, 2, 3, 4, 5, 6}));
}

}  // namespace
