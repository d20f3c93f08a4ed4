// Generic checks over the name table of every shared enumeration.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Core/EnumNames.h"
#include "tests/game/Common/ConstantsAndEnums/AllEnums.h"

namespace {

template <class E>
class SharedEnumNamesTest : public testing::Test {};

TYPED_TEST_SUITE(SharedEnumNamesTest, ConstantsAndEnumsTesting::AllEnums);

TYPED_TEST(SharedEnumNamesTest, NamesAndValuesAreUnique) {
  // Saved records store these as 32-bit signed integers.
  static_assert(std::is_same_v<std::underlying_type_t<TypeParam>, std::int32_t>);
  std::set<std::string_view> names;
  std::set<std::int32_t> values;
  for (const auto& entry : Engine::EnumMembers<TypeParam>()) {
    EXPECT_TRUE(names.insert(entry.name).second) << "name " << entry.name << " appears twice";
    EXPECT_TRUE(values.insert(static_cast<std::int32_t>(entry.value)).second)
        << "value " << static_cast<std::int32_t>(entry.value) << " (" << entry.name << ") appears twice";
  }
  EXPECT_FALSE(names.empty());
}

TYPED_TEST(SharedEnumNamesTest, EveryMemberRoundTripsThroughItsNameAndItsDigits) {
  for (const auto& entry : Engine::EnumMembers<TypeParam>()) {
    SCOPED_TRACE(std::string(entry.name));
    const std::optional<TypeParam> byName = Engine::EnumFromString<TypeParam>(entry.name);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(*byName, entry.value);
    EXPECT_EQ(Engine::EnumToString(*byName), entry.name);
    // Older records may hold the integer only.
    const std::string digits = std::to_string(static_cast<std::int32_t>(entry.value));
    EXPECT_EQ(Engine::EnumFromString<TypeParam>(digits), entry.value);
  }
}

// The compiler's own spelling of a member, taken from the signature of a function templated on it
// (GCC: "... [with auto V = Ns::Type::Member; ...]", Clang: "... [V = Ns::Type::Member]").
template <auto V>
constexpr std::string_view CompilerMemberName() {
#if defined(__GNUC__) || defined(__clang__)
  std::string_view signature = __PRETTY_FUNCTION__;
  const std::size_t start = signature.find("V = ");
  if (start == std::string_view::npos) return {};
  signature.remove_prefix(start + 4);
  signature = signature.substr(0, signature.find_first_of(";]"));
  const std::size_t scope = signature.rfind("::");
  return scope == std::string_view::npos ? signature : signature.substr(scope + 2);
#else
  return {};
#endif
}

template <class E, std::size_t I>
void ExpectNameMatchesMember() {
  constexpr auto& entry = Engine::EnumNames<E>::entries[I];
  EXPECT_EQ(CompilerMemberName<entry.value>(), entry.name)
      << "the name table says " << entry.name << " for value " << static_cast<std::int32_t>(entry.value);
}

template <class E, std::size_t... I>
void ExpectNamesMatchMembers(std::index_sequence<I...>) {
  (ExpectNameMatchesMember<E, I>(), ...);
}

// Keys and logs use the name table, so a table line such as {Type::Rock, "Bone"} would silently
// file one member's data under another's key.
TYPED_TEST(SharedEnumNamesTest, NamesAreSpelledAsTheMembersAre) {
#if !defined(__GNUC__) && !defined(__clang__)
  GTEST_SKIP() << "needs __PRETTY_FUNCTION__";
#endif
  ExpectNamesMatchMembers<TypeParam>(std::make_index_sequence<Engine::EnumNames<TypeParam>::entries.size()>());
}

}  // namespace
