/*
 * Checks the type descriptors that serve as keys for timers and counters. Each type has one
 * descriptor with its qualified name and pointers to its declared direct bases, and a key matches
 * a type when it is that type or reaches it through those bases. A table of key and type pairs
 * covers the matching in both directions, and a separate test covers identity, base lists and
 * names.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"
#include "game/Infrastructure/Services/Timer/KeyType.h"
#include "tests/game/Infrastructure/Services/Timer/TimerTestSupport.h"

namespace {
using namespace TimerTests;
using Gameplay::Buff::IBuff;
using Gameplay::Buff::Rampage;
using Gameplay::Enemies::NPC::NPCController;
using Gameplay::Gathering::CorpseLootboxes::CorpseLootbox;
using Gameplay::Shop::Merchant;
using Infrastructure::Services::Timer::ICounted;
using Infrastructure::Services::Timer::ITimed;
using Infrastructure::Services::Timer::KeyType;

// A chain deeper than the buffs, and a class that reaches one interface along two paths.
class RampageX2 : public Rampage {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<RampageX2, Rampage>;
};
// Lists two bases, so matching has to follow the second one as well as the first to find ICounted.
class TimedAndCountedBuff : public IBuff, public ICounted {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<TimedAndCountedBuff, IBuff, ICounted>;
};

// Holds pointers to descriptors instead of copies, since a descriptor is identified by its
// address. They must stay valid for as long as the test parameters are kept.
struct MatchCase {
  const KeyType* key;
  const KeyType* type;
  bool matches;
};

// Turns two compile-time types into one run-time table row. The order matters: Match<Rampage,
// IBuff> asks whether Rampage is an IBuff, which is true, while the swapped pair is false.
template <class Key, class Type>
MatchCase Match(bool matches) {
  return {&KeyType::Of<Key>(), &KeyType::Of<Type>(), matches};
}

// "Gameplay::Buff::Rampage" -> "Rampage"
std::string ShortName(const KeyType& type) {
  const std::string& name = type.Name();
  // In "Gameplay::Buff::Rampage" the last colon is at index 15, so the short name starts at 16. A
  // name without a colon is returned whole.
  const auto colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

class KeyTypeMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeyTypeMatchTest, SameOrDerivedFrom) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(c.key->IsSameOrDerivedFrom(*c.type), c.matches) << c.key->Name() << " against " << c.type->Name();
}

// Test names are built from both short names, because the colons of a qualified name are not
// allowed in them. Names must be unique within the suite, so a pair can be listed once, and two
// types with the same last name would clash. The int row shows that a type which cannot declare
// bases still works as a key.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTypeMatchTest,
    ::testing::Values(Match<Rampage, IBuff>(true), Match<IBuff, Rampage>(false), Match<Rampage, Rampage>(true),
                      Match<Rampage, ITimed>(true), Match<RampageX2, IBuff>(true), Match<RampageX2, ITimed>(true),
                      Match<Rampage, RampageX2>(false), Match<OtherBuff, Rampage>(false),
                      Match<CorpseLootbox, ICounted>(true), Match<CorpseLootbox, ITimed>(true),
                      Match<CorpseLootbox, IBuff>(false), Match<NPCController, Merchant>(false),
                      Match<Merchant, ICounted>(true), Match<Rampage, ICounted>(false),
                      Match<TimedAndCountedBuff, ITimed>(true), Match<TimedAndCountedBuff, ICounted>(true),
                      Match<ITimed, ICounted>(false), Match<Unrelated, ITimed>(false), Match<ITimed, Unrelated>(false),
                      Match<Unrelated, Unrelated>(true), Match<int, Unrelated>(false)),
    [](const auto& info) { return ShortName(*info.param.key) + "_" + ShortName(*info.param.type); });

TEST(KeyTypeTest, OneDescriptorPerTypeWithItsDeclaredBases) {
  EXPECT_EQ(&KeyType::Of<Rampage>(), &KeyType::Of<Rampage>());
  // The const qualifier is dropped, so both spellings address the same key.
  EXPECT_EQ(&KeyType::Of<const Rampage>(), &KeyType::Of<Rampage>());
  EXPECT_NE(KeyType::Of<Rampage>(), KeyType::Of<IBuff>());
  // Asserted before the list is indexed, so a wrong size stops the test instead of reading past
  // the end. ITimed is not in this list although Rampage matches it: it is reached through IBuff.
  ASSERT_EQ(KeyType::Of<Rampage>().DirectBases().size(), 1u);
  EXPECT_EQ(KeyType::Of<Rampage>().DirectBases()[0], &KeyType::Of<IBuff>());
  ASSERT_EQ(KeyType::Of<Merchant>().DirectBases().size(), 2u);
  // The order of the bases is part of the check: ITimed comes first, then ICounted.
  EXPECT_EQ(KeyType::Of<Merchant>().DirectBases()[0], &KeyType::Of<ITimed>());
  EXPECT_EQ(KeyType::Of<Merchant>().DirectBases()[1], &KeyType::Of<ICounted>());
  EXPECT_TRUE(KeyType::Of<ITimed>().DirectBases().empty());
  EXPECT_TRUE(KeyType::Of<Unrelated>().DirectBases().empty());
  EXPECT_EQ(KeyType::Of<Rampage>().Name(), "Gameplay::Buff::Rampage");
}

}  // namespace
