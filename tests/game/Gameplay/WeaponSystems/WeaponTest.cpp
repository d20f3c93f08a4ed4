// How a weapon turns its formula (or a creature's custom value) into the damage of one strike.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"

namespace {
using Common::BalanceScripts::BalanceFormula;
using Common::ConstantsAndEnums::WeaponId;
using Common::DataStructures::NumberVariables::FloatVariable;
using Common::DataStructures::NumberVariables::NumericReference;
using Gameplay::WeaponSystems::Weapon;

// Gives one weapon different formula texts, variables and callables and checks the whole number
// GetDamage returns. The weapon refers to the fixture's formula instead of owning a copy, so a
// test edits the formula and the next GetDamage call sees the change. With customFormula on, the
// callable is used in its place; a source that is missing or fails gives 0 and a logged message.
class WeaponDamageTest : public ::testing::Test {
protected:
  WeaponDamageTest() {
    weapon = Engine::GameObject::Create("Axe")->AddComponent<Weapon>();
    weapon->weaponId = WeaponId::PlayerAxe002;
    weapon->damageFormula = &formula;
  }
  Engine::World world;
  BalanceFormula formula;
  Weapon* weapon = nullptr;
};

struct RoundingCase {
  const char* formulaText;
  int damage;
};

TEST_F(WeaponDamageTest, FormulaValueRoundsToNearestWithHalvesToEven) {
  // The two positive halves show the tie rule: 10.5 goes down to 10 and 11.5 up to 12, while
  // rounding halves up would give 11 and 12. Negative values follow the same rule and are not
  // clamped to zero, so -2.5 gives -2.
  const RoundingCase cases[] = {
      {"13", 13},
      {"13.4", 13},
      {"13.6", 14},
      {"10.5", 10},
      {"11.5", 12},
      {"0.49", 0},
      {"-2.5", -2},
      {"-2.6", -3},
      {"359 * 1.25", 449},  // 448.75
      {"(12 + 3 * 4) * 1", 24},
  };
  for (const RoundingCase& c : cases) {
    formula.priceFormula = c.formulaText;
    EXPECT_EQ(weapon->GetDamage(), c.damage) << c.formulaText;
  }
}

TEST_F(WeaponDamageTest, ReadsTheSharedMultiplierAtEveryStrike) {
  FloatVariable multiplier;
  multiplier.value = 1.0f;
  formula.priceFormula = "13 * dmgMul";
  // The reference points at the variable instead of copying its value, so multiplier must stay
  // alive for as long as the formula is evaluated. The edits below reach the weapon without
  // touching the formula again.
  formula.variables.Set("dmgMul", NumericReference::Data(&multiplier));
  EXPECT_EQ(weapon->GetDamage(), 13);
  multiplier.value = 1.5f;  // 19.5: the even neighbour is 20
  EXPECT_EQ(weapon->GetDamage(), 20);
  multiplier.value = 0.5f;  // 6.5 -> 6
  EXPECT_EQ(weapon->GetDamage(), 6);
}

TEST_F(WeaponDamageTest, CustomValueReplacesTheFormulaOnlyWhileSwitchedOn) {
  formula.priceFormula = "10";
  int calls = 0;
  // Counts its calls, so the test can tell that the callable is not even run while the switch is
  // off.
  weapon->CustomFormulaValue = [&calls] {
    ++calls;
    return 7.5f;
  };
  EXPECT_EQ(weapon->GetDamage(), 10);
  EXPECT_EQ(calls, 0);
  weapon->customFormula = true;
  // 7.5 lies halfway between 7 and 8 and goes to the even 8, so custom values are rounded like
  // formula values.
  EXPECT_EQ(weapon->GetDamage(), 8);
  EXPECT_EQ(calls, 1);
  // A custom value does not need a formula at all.
  weapon->damageFormula = nullptr;
  EXPECT_EQ(weapon->GetDamage(), 8);
}

TEST_F(WeaponDamageTest, MissingFormulaOrCallableDealsNothingAndSaysWhich) {
  Engine::LogCapture capture;
  weapon->damageFormula = nullptr;
  EXPECT_EQ(weapon->GetDamage(), 0);
  EXPECT_EQ(capture.Count("Weapon PlayerAxe002 has no damage formula; dealing 0."), 1);

  // The formula is still null here, yet the message must be about the callable: with the switch
  // on, a missing callable is the thing reported.
  weapon->customFormula = true;
  EXPECT_EQ(weapon->GetDamage(), 0);
  EXPECT_EQ(capture.Count("Weapon PlayerAxe002 uses a custom damage formula but has none set; dealing 0."), 1);
}

TEST_F(WeaponDamageTest, AFailingFormulaIsNamedAndDealsNothing) {
  Engine::LogCapture capture;
  formula.priceFormula = "10 * dmgMul";  // no such variable
  EXPECT_EQ(weapon->GetDamage(), 0);
  // The formula reports this itself, with its text and the unknown name, and falls back to 0. It
  // shows as unnamed because the fixture gives it no name.
  EXPECT_EQ(capture.Count("Formula (unnamed) (priceFormula \"10 * dmgMul\"): Unknown variable: 'dmgMul'; using 0"), 1);
  formula.priceFormula = "1/0";  // infinite damage is no damage
  EXPECT_EQ(weapon->GetDamage(), 0);
  // Converting infinity to int is undefined in C++, so the value has to be rejected before any
  // conversion.
  EXPECT_EQ(capture.Count("Formula (unnamed) (priceFormula \"1/0\"): the value Infinity is not a whole number an int "
                          "can hold; using 0"),
            1);
}

TEST_F(WeaponDamageTest, ACopyKeepsTheContentFieldsButNotTheRunTimeCustomValue) {
  formula.priceFormula = "16";
  weapon->isIgnoringArmor = true;
  weapon->isWeaponSpecial = true;
  weapon->weaponType = Common::ConstantsAndEnums::WeaponType::Pickaxe;
  weapon->customFormula = true;
  weapon->CustomFormulaValue = [] { return 99.0f; };

  // The weapon now has both sources set, 16 from the formula and 99 from the callable, so the
  // damage of the copy tells which one came along.
  Weapon* copy = Engine::Instantiate(*weapon);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->weaponId, WeaponId::PlayerAxe002);
  EXPECT_EQ(copy->weaponType, Common::ConstantsAndEnums::WeaponType::Pickaxe);
  EXPECT_EQ(copy->damageFormula.Get(), &formula);  // the asset stays shared
  EXPECT_TRUE(copy->isIgnoringArmor);
  EXPECT_TRUE(copy->isWeaponSpecial);
  // Whoever creates a weapon sets the custom value on the copy it made.
  EXPECT_FALSE(copy->customFormula);
  EXPECT_FALSE(copy->CustomFormulaValue);
  // With the switch off again, the copy falls back to the shared formula and its 16.
  EXPECT_EQ(copy->GetDamage(), 16);
}

}  // namespace
