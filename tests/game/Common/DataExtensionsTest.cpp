// The record format on records of every field kind, and the list helpers.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataExtensions.h"

namespace {

using namespace Common::DataExtensions;
using Common::ConstantsAndEnums::PickupType;

// The names handed to visit, and the order of the calls, are the member names and order seen in
// the written text. A field left out here would vanish from the text, and the round-trip test
// would catch it only if its value differs from the default.
struct Inner {
  std::int32_t count = 0;
  std::string label;
  friend bool operator==(const Inner&, const Inner&) = default;
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("count", &Inner::count);
    visit("label", &Inner::label);
  }
};

struct Sample {
  bool flag = false;
  // The default is deliberately not zero, so the absent-member test can tell a kept default (1.0)
  // from a zeroed field.
  float ratio = 1.0f;
  PickupType kind = PickupType::Wood;
  // std::vector<bool> hands out proxy objects instead of bool references, so its elements cannot
  // be read in place like those of other vectors.
  std::vector<bool> seen;
  std::array<Inner, 2> pair{};
  std::int64_t big = 0;
  friend bool operator==(const Sample&, const Sample&) = default;
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("flag", &Sample::flag);
    visit("ratio", &Sample::ratio);
    visit("kind", &Sample::kind);
    visit("seen", &Sample::seen);
    visit("pair", &Sample::pair);
    visit("big", &Sample::big);
  }
};

// Each field of the sample differs from its default, so a field lost in writing or reading breaks
// the equality check. The label with quotes exercises escaping, and the empty label sits next to a
// non-zero count.
Sample FullSample() {
  Sample sample;
  sample.flag = true;
  sample.ratio = 0.1f;
  sample.kind = PickupType::DinoEgg;
  sample.seen = {true, false};
  sample.pair = {Inner{3, "a \"quoted\" label"}, Inner{-4, ""}};
  // The magnitude of this value is one more than the largest int64, so formatting it by negating
  // first would overflow.
  sample.big = std::numeric_limits<std::int64_t>::min();
  return sample;
}

TEST(RecordFormatTest, NestedRecordsArraysEnumsAndFloatsAreWrittenInFieldOrder) {
  // The whole layout is compared: four spaces per level, one element per line, the enum as its
  // number, and 0.1f in its short form rather than as the longer decimal it really holds.
  EXPECT_EQ(ToJson(FullSample()), R"({
    "flag": true,
    "ratio": 0.1,
    "kind": 800,
    "seen": [
        true,
        false
    ],
    "pair": [
        {
            "count": 3,
            "label": "a \"quoted\" label"
        },
        {
            "count": -4,
            "label": ""
        }
    ],
    "big": -9223372036854775808
})");
  // An empty list stays on one line, without the line breaks a filled list gets.
  EXPECT_EQ(ToJson(std::vector<int>{}), "[]");
  EXPECT_EQ(ToJson(std::vector<int>{2, 0}), "[\n    2,\n    0\n]");
}

TEST(RecordFormatTest, ReadsBackWhatItWrites) {
  const auto read = ToDeserialized<Sample>(ToJson(FullSample()));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, FullSample());
  // The input is on one line, so reading does not depend on the layout that ToJson produces.
  EXPECT_EQ(ToDeserialized<std::vector<int>>("[5, -1]"), (std::vector<int>{5, -1}));
}

TEST(RecordFormatTest, AbsentMembersKeepDefaultsInNestedRecordsToo) {
  // The array holds one element where the field has two, so pair[1] must keep its default. The
  // unknown key is skipped without an error.
  const auto read = ToDeserialized<Sample>(R"({"pair": [{"label": "x"}], "seen": [], "other": 1})");
  ASSERT_TRUE(read.has_value());
  Sample expected;
  expected.pair[0].label = "x";
  EXPECT_EQ(*read, expected);
}

TEST(RecordFormatTest, UnreadableTextsSayWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Errors carry a path from the root, built from field names and element indexes, as in
  // pair[1].count. The two range cases sit one past the limit: 2147483648 is the int32 maximum
  // plus one, 9223372036854775808 the int64 maximum plus one.
  const std::vector<Case> cases = {
      {"", "the text is not JSON"},
      {"{\"flag\": tru}", "the text is not JSON"},
      {"[]", "the record is not an object"},
      {R"({"flag": 1})", "flag is not a boolean"},
      {R"({"ratio": "1"})", "ratio is not a number"},
      {R"({"kind": 1.5})", "kind is not an integer"},
      {R"({"kind": 2147483648})", "kind is not an integer in range"},
      {R"({"seen": [true, 0]})", "seen[1] is not a boolean"},
      {R"({"pair": {}})", "pair is not an array"},
      {R"({"pair": [{}, {"count": "3"}]})", "pair[1].count is not an integer"},
      {R"({"pair": [{"label": 3}]})", "pair[0].label is not a string"},
      {R"({"big": 9223372036854775808})", "big is not an integer in range"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later comparison.
    std::string error;
    EXPECT_FALSE(ToDeserialized<Sample>(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Deep nesting must not exhaust the stack of the reader or of the discarded document.
TEST(RecordFormatTest, DeeplyNestedTextIsRefusedWithoutCrashing) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(ToDeserialized<Sample>(deep).has_value());
  const std::string member = R"({"other": )" + deep + "}";
  EXPECT_TRUE(ToDeserialized<Sample>(member).has_value()) << "an unknown member is ignored whatever it holds";
}

TEST(IndexOfTest, FirstMatchOrMinusOne) {
  const std::vector<int> values = {4, 7, 4, 9};
  // The value 4 stands at positions 0 and 2, and the first position wins.
  EXPECT_EQ(IndexOf(values, 4), 0);
  EXPECT_EQ(IndexOf(values, 9), 3);
  EXPECT_EQ(IndexOf(values, 5), -1);
  EXPECT_EQ(IndexOf(std::vector<int>{}, 5), -1);
  const std::array<std::string, 3> names = {"Wood", "Rock", "Bone"};
  EXPECT_EQ(IndexOf(names, "Bone"), 2);
}

TEST(NormalizeValuesTest, DividesBySumOfNumbersOrFillsWithOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> input;
    std::vector<float> expected;  // NaN expected stays NaN
  };
  // NaN elements are left out of the sum: {NaN, 2, 2} sums to 4, giving 0.5 twice while the NaN
  // stays. When the sum is zero or negative, as for {-2, 1}, every element becomes 1. A lone NaN
  // sums to zero, so it too is replaced by 1.
  const std::vector<Case> cases = {
      {{1.0f, 3.0f}, {0.25f, 0.75f}},
      {{2.0f}, {1.0f}},
      {{nan, 2.0f, 2.0f}, {nan, 0.5f, 0.5f}},
      {{0.0f, 0.0f}, {1.0f, 1.0f}},
      {{-1.0f, 1.0f}, {1.0f, 1.0f}},
      {{-2.0f, 1.0f}, {1.0f, 1.0f}},
      {{nan}, {1.0f}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    std::vector<float> values = c.input;
    NormalizeValues(values);
    // The loop below indexes both lists by one size, so a mismatch has to stop the test here.
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // NaN compares unequal to itself, so it needs its own check.
      if (std::isnan(c.expected[i]))
        EXPECT_TRUE(std::isnan(values[i]));
      else
        EXPECT_FLOAT_EQ(values[i], c.expected[i]) << "element " << i;
    }
  }
}

TEST(SetListSizeTest, TrimsFromTheEndOrAppendsDefaults) {
  std::vector<int> list = {1, 2, 3};
  SetListSize(list, 1);
  EXPECT_EQ(list, (std::vector<int>{1}));
  SetListSize(list, 3);
  EXPECT_EQ(list, (std::vector<int>{1, 0, 0}));
  std::vector<std::string> array = {"a"};
  SetArraySize(array, 2);
  EXPECT_EQ(array, (std::vector<std::string>{"a", ""}));
  SetArraySize(array, 0);
  EXPECT_TRUE(array.empty());
}

}  // namespace
