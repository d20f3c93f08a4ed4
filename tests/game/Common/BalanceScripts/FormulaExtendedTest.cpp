/*
 * Evaluates one shared formula with values that belong to each holder: the holder's entries trade
 * places with the formula's variables of the same name, the expression is computed, and the values
 * trade back. The fixture wires one formula to one holder, and the tests add entries before
 * reading the result. Because the swap writes into the shared formula, several tests also check
 * that the dictionary and the holder's entries hold their old values afterwards. The captured log
 * shows how often a swap or a lookup complained.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/FormulaExtended.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"

namespace {
using namespace Common::BalanceScripts;
using namespace Common::DataStructures::NumberVariables;

class FormulaExtendedTest : public ::testing::Test {
protected:
  // With level at 1 the plain formula gives 1*10 = 10, the baseline that overridden results are
  // told apart from. Overriding is switched on here, but it has no effect until a test adds an
  // entry.
  void SetUp() override {
    formula.SetName("CreatureDamage");
    formula.priceFormula = "level*10";
    formula.variables.Set("level", NumericReference::Memory(1.0f));
    extended.formula.Reset(&formula);
    extended.overrideVariables = true;
  }
  // Fills the entry that AddVariable has just appended, so calls made in sequence keep their
  // order. The name has to match a variable of the formula, or the entry is skipped.
  void Override(const std::string& name, NumericReference reference) {
    extended.AddVariable();
    extended.overridenVariables.back().name = name;
    extended.overridenVariables.back().reference = reference;
  }
  float DictionaryValue(const std::string& name) { return formula.variables.Find(name)->Value(); }

  BalanceFormula formula;
  FormulaExtended extended;
  Engine::LogCapture log;
};

TEST_F(FormulaExtendedTest, EvaluatesWithTheHolderValueAndSwapsBack) {
  Override("level", NumericReference::Memory(5.0f));
  EXPECT_FLOAT_EQ(extended.GetValue(), 50.0f);
  EXPECT_FLOAT_EQ(DictionaryValue("level"), 1.0f);
  EXPECT_FLOAT_EQ(extended.overridenVariables[0].reference.Value(), 5.0f);
  // Reading the formula directly gives 1*10 again, so the 5 did not leak to its other users.
  EXPECT_FLOAT_EQ(formula.GetValue(), 10.0f);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FormulaExtendedTest, WithoutOverridesItIsTheFormulaItself) {
  EXPECT_FLOAT_EQ(extended.GetValue(), 10.0f);  // on, but no entries
  Override("level", NumericReference::Memory(5.0f));
  // With the flag off the entry stays in the list but is not applied; if it were, the result would
  // be 5*10 = 50.
  extended.overrideVariables = false;
  EXPECT_FLOAT_EQ(extended.GetValue(), 10.0f);
  EXPECT_TRUE(extended.Valid());
  EXPECT_FALSE(FormulaExtended().Valid());
}

TEST_F(FormulaExtendedTest, OverridesApplyInOrderAndSeveralHoldersShareOneFormula) {
  formula.priceFormula = "hpBase * (0.5 + 0.5 * lvl)";
  formula.variables.Set("hpBase", NumericReference::Memory(0.0f));
  formula.variables.Set("lvl", NumericReference::Memory(1.0f));
  Override("hpBase", NumericReference::Memory(40.0f));
  Override("lvl", NumericReference::Memory(3.0f));

  FormulaExtended other;
  other.formula.Reset(&formula);
  other.overrideVariables = true;
  other.AddVariable();
  other.overridenVariables[0].name = "hpBase";
  other.overridenVariables[0].reference = NumericReference::Memory(100.0f);

  // The first holder gives 40*(0.5+0.5*3) = 80, the other 100*(0.5+0.5*1) = 100. Repeating the
  // first read shows that the other holder's evaluation left nothing behind in the shared formula.
  EXPECT_FLOAT_EQ(extended.GetValue(), 80.0f);
  EXPECT_FLOAT_EQ(other.GetValue(), 100.0f);  // lvl stays the formula's own 1
  EXPECT_FLOAT_EQ(extended.GetValue(), 80.0f);
  EXPECT_FLOAT_EQ(DictionaryValue("hpBase"), 0.0f);
}

TEST_F(FormulaExtendedTest, SwapsWriteThroughTheReferencesOwnSetters) {
  // A Constant entry changes its own constant and warns at each swap.
  formula.variables.Set("level", NumericReference::Constant(1.0f));
  Override("level", NumericReference::Memory(4.0f));
  EXPECT_FLOAT_EQ(extended.GetValue(), 40.0f);
  // One evaluation writes the constant twice, once to put 4 in and once to put 1 back, hence two
  // warnings.
  EXPECT_EQ(log.Count("Constant value modified"), 2);
  EXPECT_FLOAT_EQ(DictionaryValue("level"), 1.0f);

  // A DataVariable entry writes the shared asset for the length of the evaluation, and an
  // IntVariable truncates what it is given.
  IntVariable shared;
  shared.value = 2;
  formula.variables.Set("level", NumericReference::Data(&shared));
  extended.overridenVariables[0].reference = NumericReference::Memory(4.75f);
  // The integer asset turns 4.75 into 4, so the result is 4*10 = 40 and not 47.5.
  EXPECT_FLOAT_EQ(extended.GetValue(), 40.0f);
  EXPECT_EQ(shared.value, 2);
  // The swap back reads the truncated 4 from the asset: the holder's own value loses its fraction.
  EXPECT_FLOAT_EQ(extended.overridenVariables[0].reference.Value(), 4.0f);
}

TEST_F(FormulaExtendedTest, ValuesAreSwappedBackWhenTheEvaluationFails) {
  // The level variable is known and gets swapped in, then the unknown name makes the evaluation
  // fail. The swap back must therefore run on the failure path too, or the shared formula would
  // keep this holder's 5.
  formula.priceFormula = "level * missing";
  Override("level", NumericReference::Memory(5.0f));
  EXPECT_EQ(extended.GetValue(), BalanceFormula::kFallbackValue);
  EXPECT_EQ(
      log.Count("Formula CreatureDamage (priceFormula \"level * missing\"): Unknown variable: 'missing'; using 0"), 1);
  EXPECT_FLOAT_EQ(DictionaryValue("level"), 1.0f);
  EXPECT_FLOAT_EQ(extended.overridenVariables[0].reference.Value(), 5.0f);
}

TEST_F(FormulaExtendedTest, AnOverrideOfAnUnknownNameIsLoggedAndSkipped) {
  Override("lvel", NumericReference::Memory(5.0f));
  EXPECT_FLOAT_EQ(extended.GetValue(), 10.0f);
  EXPECT_FALSE(formula.variables.Contains("lvel"));
  // A single GetValue logs the name twice, in step with the two swap passes, and the misspelt name
  // is not added to the dictionary.
  EXPECT_EQ(log.Count("Formula 'CreatureDamage' has no variable 'lvel' to override."), 2);
}

TEST_F(FormulaExtendedTest, AsNumericReferenceSourceItEvaluatesPerHolder) {
  Override("level", NumericReference::Memory(3.0f));
  NumericReference damage = NumericReference::Formula(extended);
  EXPECT_FLOAT_EQ(damage.Value(), 30.0f);
  EXPECT_EQ(damage.ToInt(), 30);
  // The copy holds its own overrides, linked back to its own record.
  ASSERT_EQ(damage.formulaExtended.overridenVariables.size(), 1u);
  EXPECT_EQ(damage.formulaExtended.overridenVariables[0].balanceFormulaExtended, &damage.formulaExtended);
  damage.formulaExtended.overridenVariables[0].reference = NumericReference::Memory(7.0f);
  // The copy now gives 7*10 = 70 while the original still gives 3*10 = 30: the entries are
  // separate although both evaluate the same formula.
  EXPECT_FLOAT_EQ(damage.Value(), 70.0f);
  EXPECT_FLOAT_EQ(extended.GetValue(), 30.0f);
}

TEST_F(FormulaExtendedTest, WithoutAFormulaItLogsAndReadsZero) {
  FormulaExtended empty;
  EXPECT_FLOAT_EQ(empty.GetValue(), 0.0f);
  EXPECT_EQ(log.Count("FormulaExtended has no formula set; reading 0."), 1);
}

}  // namespace
