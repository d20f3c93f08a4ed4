// Damage arithmetic: armour, critical doubling, clamping, and when a change reacts.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Gameplay/Health/ArmorReduceDamageToOne.h"
#include "game/Gameplay/Health/ArmorSubtracting.h"
#include "tests/game/Gameplay/Health/HealthTestSupport.h"

namespace HealthTesting {
namespace {

using Common::ConstantsAndEnums::Constants::EPS;

enum class ArmorKind { None, Subtract3, ToOne };

// One hit or heal and all that should follow from it. Armour is applied first, then the critical
// doubling, then the limits 0 and 100: a critical -10 against Subtract3 becomes -7, then -14, and
// leaves 86.
struct DamageCase {
  const char* name;
  ArmorKind armor;
  int startHp;  // of 100
  // Negative hurts and positive heals. Healing is doubled by a critical draw too, so 5 at chance 1
  // lifts 50 to 60, but it is not reported as critical.
  int offset;
  float chance;
  bool ignoreArmor;
  // Without an author the health still falls and death is still announced, but there is no damage
  // reaction and no killer to name.
  bool withAuthor;
  int expectedHp;
  // The popup shows the damage after armour and doubling but before the limit at zero, so a hit of
  // 500 on 100 points shows 500.
  int expectedPopup;  // -1: no reaction
  // A hit of one point after armour is not critical even at chance 1, so ToOne rules criticals out
  // unless the armour is ignored.
  bool expectedCritical;
  bool expectedDeath;
};

// Cannot be mistaken for a real popup, since those in the table start at 1.
constexpr int kNoReaction = -1;
// Two thousand million doubled does not fit in an int, so the damage is expected to stop at this
// value instead of wrapping round to a heal.
constexpr int kIntMax = std::numeric_limits<int>::max();

// clang-format off
const DamageCase kDamageCases[] = {
  // name                          armor               start  offset        chance  ignore author  hp   popup        crit   death
  {"PlainHit",                     ArmorKind::None,      100,   -10,         0.0f,   false, true,   90,  10,          false, false},
  {"SubtractShrinksTheHit",        ArmorKind::Subtract3, 100,   -10,         0.0f,   false, true,   93,  7,           false, false},
  {"SubtractEqualToHitLeavesOne",  ArmorKind::Subtract3, 100,   -3,          0.0f,   false, true,   99,  1,           false, false},
  {"DamageBelowArmorLeavesOne",    ArmorKind::Subtract3, 100,   -2,          0.0f,   false, true,   99,  1,           false, false},
  {"IgnoringArmor",                ArmorKind::Subtract3, 100,   -10,         0.0f,   true,  true,   90,  10,          false, false},
  {"HealPassesArmorUnchanged",     ArmorKind::Subtract3, 50,    5,           0.0f,   false, true,   55,  kNoReaction, false, false},
  {"ReduceToOne",                  ArmorKind::ToOne,     100,   -50,         0.0f,   false, true,   99,  1,           false, false},
  {"ReduceToOneIgnored",           ArmorKind::ToOne,     100,   -50,         0.0f,   true,  true,   50,  50,          false, false},
  {"ReducedToOneNeverCritical",    ArmorKind::ToOne,     100,   -50,         1.0f,   false, true,   99,  1,           false, false},
  {"OnePointNeverCritical",        ArmorKind::None,      100,   -1,          1.0f,   false, true,   99,  1,           false, false},
  {"TwoPointsCriticalDoubled",     ArmorKind::None,      100,   -2,          1.0f,   false, true,   96,  4,           true,  false},
  {"CriticalAppliesAfterArmor",    ArmorKind::Subtract3, 100,   -10,         1.0f,   false, true,   86,  14,          true,  false},
  {"ChanceAtEpsNeverCritical",     ArmorKind::None,      100,   -10,         EPS,    false, true,   90,  10,          false, false},
  {"ChanceBelowEpsNeverCritical",  ArmorKind::None,      100,   -10,         0.00005f, false, true, 90,  10,          false, false},
  {"CriticalHealDoublesSilently",  ArmorKind::None,      50,    5,           1.0f,   false, true,   60,  kNoReaction, false, false},
  {"HealClippedAtMax",             ArmorKind::None,      95,    20,          0.0f,   false, true,   100, kNoReaction, false, false},
  {"ExactKill",                    ArmorKind::None,      10,    -10,         0.0f,   false, true,   0,   10,          false, true},
  {"OneShortOfDeath",              ArmorKind::None,      11,    -10,         0.0f,   false, true,   1,   10,          false, false},
  {"OverkillClampsAtZero",         ArmorKind::None,      100,   -500,        0.0f,   false, true,   0,   500,         false, true},
  {"CriticalOverkill",             ArmorKind::None,      10,    -8,          1.0f,   false, true,   0,   16,          true,  true},
  {"ArmorStillKillsTheWeak",       ArmorKind::ToOne,     1,     -50,         0.0f,   false, true,   0,   1,           false, true},
  {"NoAuthorKillsWithoutReaction", ArmorKind::None,      100,   -500,        0.0f,   false, false,  0,   kNoReaction, false, true},
  {"ZeroOffsetDoesNothing",        ArmorKind::None,      100,   0,           1.0f,   false, true,   100, kNoReaction, false, false},
  {"HugeCriticalSaturates",        ArmorKind::None,      100,   -2000000000, 1.0f,   false, true,   0,   kIntMax,     true,  true},
};
// clang-format on

class HealthDamageTest : public HealthFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
  // Gives the armour the three points that the name Subtract3 promises to the table.
  HealthDamageTest() { subtract.damageReduce.constantValue = 3; }
  // The armours are members of the fixture, so the returned pointer stays valid for the whole
  // test. Null stands for no armour.
  Gameplay::Health::Armor* ArmorFor(ArmorKind kind) {
    switch (kind) {
      case ArmorKind::Subtract3:
        return &subtract;
      case ArmorKind::ToOne:
        return &toOne;
      case ArmorKind::None:
        break;
    }
    return nullptr;
  }
  Gameplay::Health::ArmorSubtracting subtract;
  Gameplay::Health::ArmorReduceDamageToOne toOne;
};

TEST_P(HealthDamageTest, AppliesArmorCriticalAndClamp) {
  const DamageCase& c = GetParam();
  // Chance-1 cases rely on the seeded first draw not landing in the last EPS of [0, 1).
  if (c.chance >= 1.0f) ASSERT_TRUE(Health::IsCriticalDraw(FirstDraw(), 1.0f));

  Health* health = MakeHealth(TargetType::CreatureSmall, ArmorFor(c.armor));
  // The starting health is set before the recorder is attached, so that only the change under test
  // is counted.
  SetHpSilently(*health, c.startHp);
  Announcements seen(*health);

  health->AddHealth(c.offset, c.withAuthor ? attacker : nullptr, c.chance, c.ignoreArmor);

  EXPECT_EQ(health->GetCurrentHp(), c.expectedHp);
  EXPECT_EQ(health->GetMaxHp(), 100);
  // One update is expected in every case, even when the offset is zero or the health was already
  // full.
  EXPECT_EQ(seen.updates, 1);
  if (c.expectedPopup == kNoReaction) {
    // Counts cannot be negative, so a sum of zero means that none of the three happened. A change
    // without a reaction must not open the invincibility window either.
    EXPECT_EQ(seen.Count("suffer") + seen.Count("onDamaged") + seen.Count("popup"), 0);
    EXPECT_FALSE(health->IsInvincible());
  } else {
    // Asserted rather than expected, because the next lines read element 0. The author list below
    // is guarded in the same way.
    ASSERT_EQ(seen.popups.size(), 1u);
    EXPECT_EQ(seen.popups[0].first, c.expectedPopup);
    EXPECT_EQ(seen.popups[0].second, c.expectedCritical);
    ASSERT_EQ(seen.sufferAuthors.size(), 1u);
    EXPECT_EQ(seen.sufferAuthors[0], attacker);
    EXPECT_TRUE(health->IsInvincible());
  }
  EXPECT_EQ(seen.Count("zero"), c.expectedDeath ? 1 : 0);
  EXPECT_EQ(seen.Count("onDeath"), c.expectedDeath ? 1 : 0);
  // The killer is announced only for a death with an author. NoAuthorKillsWithoutReaction expects
  // one zero and one onDeath, but no killed.
  EXPECT_EQ(seen.Count("killed"), c.expectedDeath && c.withAuthor ? 1 : 0);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, HealthDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// ---- the critical rule

struct DrawCase {
  double draw;
  float chance;
  bool critical;
};

// The draw has to lie under the chance by more than EPS: against 0.5 a draw of 0.49 is critical
// and 0.49995 is not. Even a chance of 1 therefore misses for draws at the very top, such as
// 0.99991, while a chance of 1.5 is simply above every draw.
TEST(HealthCriticalDrawTest, ADrawIsCriticalOnlyWhenEpsBelowTheChance) {
  const DrawCase cases[] = {
      {0.0, 0.0f, false},     {0.0, EPS, false},          {0.0, 0.00005f, false},  // never at or below EPS
      {0.0, 0.00011f, true},  {0.00002, 0.00011f, false}, {0.49, 0.5f, true},
      {0.49995, 0.5f, false}, {0.5, 0.5f, false},         {0.9998, 1.0f, true},
      {0.99991, 1.0f, false}, {0.9999999, 1.0f, false},   {0.3, 1.5f, true},
  };
  for (const DrawCase& c : cases)
    EXPECT_EQ(Health::IsCriticalDraw(c.draw, c.chance), c.critical) << "draw " << c.draw << " chance " << c.chance;
}

class HealthCriticalTest : public HealthFixture {};

TEST_F(HealthCriticalTest, DrawsComeFromAGeneratorSeededOnceFromTheEngineGenerator) {
  Health* health = MakeHealth();
  // Repeats the expected seeding by hand: the first number of a generator started with kSeed
  // becomes the seed of the health's own generator. Another draw from the engine generator before
  // that would shift the seed and break the comparison.
  Engine::Random global(kSeed);
  Engine::Random expected(static_cast<std::uint64_t>(global.Next()));
  int hits = 0;
  for (int i = 0; i < 200; ++i) {
    const bool critical = health->CriticalHit(0.5f);
    // Both sides use one draw in each round. The test stops at the first difference, since later
    // rounds would tell nothing new once the two have parted.
    ASSERT_EQ(critical, Health::IsCriticalDraw(expected.NextDouble(), 0.5f)) << "draw " << i;
    hits += critical;
  }
  // About 100 of 200 are expected, with a usual spread of about 7, so these limits are wide. They
  // catch a generator that is stuck on one side, which the comparison above would accept if both
  // were stuck.
  EXPECT_GT(hits, 60);
  EXPECT_LT(hits, 140);
}

TEST_F(HealthCriticalTest, TheSameSeedRepeatsTheCriticalHitsAndAnotherDoesNot) {
  // Writes 64 draws as a row of ones and zeros, long enough that two different seeds will hardly
  // give the same row by chance.
  auto sequence = [](Health& health) {
    std::string bits;
    for (int i = 0; i < 64; ++i) bits += health.CriticalHit(0.5f) ? '1' : '0';
    return bits;
  };
  // The engine generator is seeded again before each health is made; otherwise the second health
  // would get the next number from it and a different sequence.
  Engine::Random::SeedGlobal(7);
  const std::string first = sequence(*MakeHealth());
  Engine::Random::SeedGlobal(7);
  const std::string again = sequence(*MakeHealth());
  Engine::Random::SeedGlobal(8);
  const std::string other = sequence(*MakeHealth());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(HealthCriticalTest, EveryHitDrawsEvenWhenItCannotBeCritical) {
  // Two healths on the same seed: one takes a one-point hit first. If that hit skipped its draw,
  // the two would then disagree.
  Engine::Random::SeedGlobal(11);
  Health* a = MakeHealth();
  Engine::Random::SeedGlobal(11);
  Health* b = MakeHealth();
  // This hit costs `a` one draw although a single point cannot be critical. The direct call on `b`
  // costs one as well, so both should stand at the same place when the comparison starts.
  a->AddHealth(-1, nullptr, 1.0f, false);
  (void)b->CriticalHit(1.0f);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(a->CriticalHit(0.5f), b->CriticalHit(0.5f)) << "draw " << i;
}

TEST_F(HealthCriticalTest, AChanceBelowEpsNeverTriggers) {
  Health* health = MakeHealth();
  // A plain comparison of draw and chance would trigger about once in 20000 draws at 0.00005. With
  // the EPS margin even a draw of 0 is not enough, so not one may be critical.
  for (int i = 0; i < 20000; ++i) ASSERT_FALSE(health->CriticalHit(0.00005f)) << "draw " << i;
}

}  // namespace
}  // namespace HealthTesting
