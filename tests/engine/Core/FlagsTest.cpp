/*
 * Checks that ENGINE_FLAGS gives an enum its bit operators, that an enum without it gets none, and
 * that HasFlag asks for all the bits it is given.
 */
#include "engine/Core/Flags.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {
enum class Sides : std::uint8_t { None = 0, Left = 1, Right = 2, Top = 4 };
enum class Plain { A, B };
}  // namespace
// Used at global scope, so the anonymous namespace closes before it and opens again after.
ENGINE_FLAGS(Sides);

namespace {

template <class E>
concept HasOr = requires(E a) {
  a | a;
};

static_assert(HasOr<Sides>);
static_assert(!HasOr<Plain>, "an enum that has not opted in gets no flag operators");

TEST(FlagsTest, OperatorsWorkOnTheUnderlyingBitsAndHasFlagNeedsEveryBit) {
  Sides s = Sides::Left | Sides::Top;
  EXPECT_TRUE(Engine::HasFlag(s, Sides::Left));
  EXPECT_TRUE(Engine::HasFlag(s, Sides::Left | Sides::Top));
  EXPECT_FALSE(Engine::HasFlag(s, Sides::Left | Sides::Right));
  // None has no bits to miss, so it is contained in any value.
  EXPECT_TRUE(Engine::HasFlag(s, Sides::None));
  EXPECT_EQ(s & Sides::Top, Sides::Top);
  EXPECT_EQ(s ^ Sides::Left, Sides::Top);
  s |= Sides::Right;
  s &= ~Sides::Left;
  EXPECT_EQ(s, Sides::Right | Sides::Top);
}

}  // namespace
