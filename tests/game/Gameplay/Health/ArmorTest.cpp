// The two armours on their own, and as content configures them on a Health.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Gameplay/Health/ArmorReduceDamageToOne.h"
#include "game/Gameplay/Health/ArmorSubtracting.h"
#include "tests/game/Gameplay/Health/HealthTestSupport.h"
#include "tests/support/TempContent.h"

namespace HealthTesting {
namespace {

using Gameplay::Health::ArmorReduceDamageToOne;
using Gameplay::Health::ArmorSubtracting;

// The hardest possible hit. Its positive counterpart does not fit in an int, so an armour that
// simply negated the damage would overflow here.
constexpr int kIntMin = std::numeric_limits<int>::min();

// Damage is negative and healing positive, while `reduce` is a positive number of points. With
// reduce 3, a hit of -10 becomes -7; a hit of -2 would become +1, a heal, and is held at -1
// instead. The largest reduction against the largest hit gives exactly -1.
struct SubtractCase {
  int reduce;
  int incoming;
  int expected;
};

TEST(ArmorSubtractingTest, TakesItsPointsOffButLeavesAtLeastOne) {
  const SubtractCase cases[] = {
      {3, -10, -7},
      {3, -4, -1},
      {3, -3, -1},
      {3, -2, -1},
      {3, -1, -1},
      {0, -10, -10},
      {0, -1, -1},
      {3, 0, 0},
      {3, 5, 5},  // healing and nothing pass unchanged
      {5, kIntMin, kIntMin + 5},
      {std::numeric_limits<int>::max(), kIntMin, -1},
  };
  ArmorSubtracting armor;
  for (const SubtractCase& c : cases) {
    // Only the constant is set, since a new armour reads its constant unless told otherwise.
    armor.damageReduce.constantValue = c.reduce;
    EXPECT_EQ(armor.ReduceIncomingDamage(c.incoming), c.expected) << "reduce " << c.reduce << " against " << c.incoming;
  }
}

TEST(ArmorSubtractingTest, ReadsASharedReductionAtEveryHit) {
  Common::DataStructures::NumberVariables::IntVariable level;
  level.value = 2;
  ArmorSubtracting armor;
  // Switches the armour from its constant to the variable. The armour is not touched again, so the
  // second result can change only if the variable is read anew: -10 + 2 is -8, then -10 + 6 is -4.
  armor.damageReduce.useChoice = Common::DataStructures::NumberVariables::UseChoice::DataVariable;
  armor.damageReduce.dataVariable.Reset(&level);
  EXPECT_EQ(armor.ReduceIncomingDamage(-10), -8);
  level.value = 6;  // an upgrade raised the armour
  EXPECT_EQ(armor.ReduceIncomingDamage(-10), -4);
}

TEST(ArmorReduceDamageToOneTest, EveryHitBecomesOnePoint) {
  ArmorReduceDamageToOne armor;
  for (int incoming : {-1, -2, -100, kIntMin}) EXPECT_EQ(armor.ReduceIncomingDamage(incoming), -1) << incoming;
  // Zero and healing have to pass unchanged, or the armour would turn them into damage.
  for (int incoming : {0, 1, 40}) EXPECT_EQ(armor.ReduceIncomingDamage(incoming), incoming) << incoming;
}

// ---- content

namespace fs = std::filesystem;

class HealthContentTest : public HealthFixture {
protected:
  // The files are written before a test opens its database. The formula alone gives 20 * 1, but
  // the template overrides `lvl` with 3. The references name the files by path without the
  // extension, and "#Health" points to the component inside the same template.
  HealthContentTest() {
    content.Write("Data/Balance/DinoHp.json", R"({ "$type": "BalanceFormula", "priceFormula": "base * lvl",
      "variables": { "base": { "constantValue": 20 }, "lvl": { "constantValue": 1 } } })");
    content.Write("Data/Armor/Plates.json",
                  R"({ "$type": "ArmorSubtracting", "damageReduce": { "constantValue": 3 } })");
    content.Write("Prefabs/Dino.json", R"({ "$template": true, "name": "Dino", "active": false,
      "components": [ { "$type": "Health",
        "maxHealth": { "formula": {"$ref": "Data/Balance/DinoHp"}, "overrideVariables": true,
                       "overridenVariables": [ { "name": "lvl", "reference": { "useChoice": "MemoryVariable", "memoryVariable": 3 } } ] },
        "targetType": "CreatureMedium",
        "armor": {"$ref": "Data/Armor/Plates"},
        "invincibilityAfterHitInSeconds": { "constantValue": 0.25 },
        "onDeath": [ { "target": {"$ref": "#Health"}, "method": "ResetHealth" } ] } ] })");
  }
  TestSupport::TempContent content;
};

TEST_F(HealthContentTest, ATemplateConfiguresMaximumArmorWindowAndDeathCalls) {
  Engine::AssetDatabase db(content.root());
  auto* prefab = db.Load<Engine::GameObject>("Prefabs/Dino");
  ASSERT_NE(prefab, nullptr) << TestSupport::Faults(db);
  // A prefab can come back although something it refers to failed, so the error list is checked as
  // well as the pointer.
  ASSERT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);

  Engine::GameObject* dino = Engine::Instantiate(*prefab);
  auto* health = dino->GetComponent<Health>();
  ASSERT_NE(health, nullptr);
  // The template is written as inactive, so the copy is activated and stepped once before its
  // health is read.
  dino->SetActive(true);
  world.Step(kFrame);

  EXPECT_EQ(health->GetMaxHp(), 60);  // 20 * the template's own level 3
  EXPECT_EQ(health->targetType, TargetType::CreatureMedium);
  // The plates take 3 of the 10 points, so 60 falls to 53. The same hit opens the window of 0.25
  // s: it is still open after 0.2 s and closed after 0.3 s.
  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 53);
  world.StepSeconds(0.2f);
  EXPECT_TRUE(health->IsInvincible());
  world.StepSeconds(0.1f);
  EXPECT_FALSE(health->IsInvincible());

  // The designer's death call (ResetHealth) runs between the death and the killer announcements.
  int zeroHp = -1;
  // No health value is -1, so a handler that never ran is told apart from one that saw zero.
  int killedHp = -1;
  Engine::Subscription zero = health->OnZeroHealth.Subscribe([&] { zeroHp = health->GetCurrentHp(); });
  Engine::Subscription killed =
      health->OnKilledBy.Subscribe([&](Engine::Transform*) { killedHp = health->GetCurrentHp(); });
  // The armour is ignored and 53 - 100 is held at 0, which the first handler sees. The reset then
  // brings 60 back before the second handler reads it.
  health->AddHealth(-100, attacker, 0.0f, true);
  EXPECT_EQ(zeroHp, 0);
  EXPECT_EQ(killedHp, 60);
}

}  // namespace
}  // namespace HealthTesting
