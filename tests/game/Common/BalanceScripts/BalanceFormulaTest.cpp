/*
 * Checks how a BalanceFormula turns its text and its named variables into a number. A read parses
 * the text if it has changed, looks each name up in the formula's variable dictionary, computes,
 * and narrows the result to float or rounds it to an int. Evaluate lets a failure out as an
 * exception, while GetValue and GetIntValue log it and return a fallback, so the tests pick their
 * read by which of the two they need to see. Many cases edit a formula, an entry or an asset in
 * place between two reads and use ParseCount to tell a fresh parse from a fresh lookup. The random
 * generator and the prefs store are global, so a test that changes one puts it back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace {
using Common::BalanceScripts::BalanceFormula;
using namespace Common::DataStructures::NumberVariables;
using SimpleExpressionEngine::EvaluationException;
using SimpleExpressionEngine::SyntaxException;

// Builds a new formula on each call, so no parse or variable carries over between calls. It reads
// through GetValue, so a text that fails shows up as the fallback value and not as an exception.
float Evaluate(const std::string& text) {
  BalanceFormula formula;
  formula.priceFormula = text;
  return formula.GetValue();
}

// Reads through Evaluate because GetValue would swallow the failure. Catching std::exception
// covers syntax and evaluation faults alike, and the closing text makes a read that unexpectedly
// succeeds fail the caller's comparison in readable form.
std::string FailureOf(BalanceFormula& formula) {
  try {
    (void)formula.Evaluate();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no exception";
}

TEST(BalanceFormulaTest, OffersItsFourOperations) {
  // 3 squared is 9 and a 2 by 5 rectangle has area 10, which makes 19; the perimeter below is 2 *
  // (2 + 5) = 14.
  EXPECT_FLOAT_EQ(Evaluate("sqr(3)+rectArea(2,5)"), 19.0f);
  EXPECT_FLOAT_EQ(Evaluate("rectPerimeter(2, 5)"), 14.0f);
  // Equal bounds leave a single possible result, so this needs no seed.
  EXPECT_FLOAT_EQ(Evaluate("rand(5,5)"), 5.0f);
  EXPECT_FLOAT_EQ(Evaluate("sqr(-4) / 2"), 8.0f);
}

TEST(BalanceFormulaTest, RandDrawsFromTheSeedableEngineGenerator) {
  // Each Evaluate uses a new formula, so the repeated pair below can only come from the shared
  // generator being seeded again. The order matters: two draws, the same seed, then the same two
  // draws.
  Engine::Random::SeedGlobal(1234);
  const float first = Evaluate("rand(10, 20)");
  const float second = Evaluate("rand(10, 20)");
  Engine::Random::SeedGlobal(1234);
  EXPECT_FLOAT_EQ(Evaluate("rand(10, 20)"), first);
  EXPECT_FLOAT_EQ(Evaluate("rand(10, 20)"), second);
  // Without this, a rand that returned one constant would pass the replay above.
  EXPECT_NE(first, second);
  for (int i = 0; i < 200; ++i) {
    const float v = Evaluate("rand(12, 18)");
    EXPECT_GE(v, 12.0f);
    // The upper bound is exclusive: 12 may be drawn, 18 may not.
    EXPECT_LT(v, 18.0f);
  }
  // The generator outlives this test, so later tests in the same process would otherwise continue
  // from this seed.
  Engine::Random::SeedGlobal(Engine::Random::kDefaultSeed);
}

TEST(BalanceFormulaTest, FormulaTextReachesNoOtherMethodOfTheAsset) {
  // Sqr and Rand differ from the callable sqr and rand only in their capital, so the list also
  // holds function names to exact case.
  for (const char* name : {"GetValue", "SetValue", "ValueSqr", "Reflect", "Rand", "Sqr", "FindVariable", "name"}) {
    BalanceFormula formula;
    formula.priceFormula = std::string(name) + "(1)";
    EXPECT_EQ(FailureOf(formula), "Unknown function: '" + std::string(name) + "'");
  }
  // A known name with the wrong number of arguments gets its own message, distinct from an unknown
  // function.
  BalanceFormula wrongCount;
  wrongCount.priceFormula = "sqr(1, 2)";
  EXPECT_EQ(FailureOf(wrongCount), "Function 'sqr' takes 1 argument(s), got 2");
}

TEST(BalanceFormulaTest, VariablesComeFromTheDictionaryByExactName) {
  BalanceFormula formula;
  formula.variables.Set("Level", NumericReference::Constant(3.0f));
  formula.priceFormula = "Level * 2";
  EXPECT_FLOAT_EQ(formula.GetValue(), 6.0f);

  formula.priceFormula = "level * 2";
  // Caught by hand instead of through FailureOf, because the exception also carries the missing
  // name as data under a key, and FailureOf returns only the message.
  try {
    (void)formula.Evaluate();
    FAIL() << "no exception";
  } catch (const EvaluationException& e) {
    EXPECT_STREQ(e.what(), "Unknown variable: 'level'");
    EXPECT_EQ(e.Data().at("UnknownVariable"), "level");
  }
  // The asset's own fields are not numbers.
  formula.priceFormula = "priceFormula + 1";
  // The name is recognised as a field of the asset and refused for its type, so the message
  // differs from the one for an unknown variable.
  EXPECT_EQ(FailureOf(formula), "Variable 'priceFormula' is a field that does not hold a number");
}

TEST(BalanceFormulaTest, VariablesReadAnyReferenceSource) {
  Engine::MemoryPrefsStore store;
  // The global prefs now point at a local object, so the pointer has to be cleared before this
  // test returns.
  Engine::Prefs::SetStore(&store);
  store.SetInt("ForestNumberOfTimesEntered", 3);

  IntVariable forestLevel;
  forestLevel.value = 2;
  BalanceFormula enemyLevel;  // another formula, standing as a shared number
  enemyLevel.priceFormula = "1 + f";
  enemyLevel.variables.Set("f", NumericReference::Data(&forestLevel));

  BalanceFormula formula;
  formula.priceFormula = "base * lvl + entered";
  formula.variables.Set("base", NumericReference::Memory(10.0f));
  formula.variables.Set("lvl", NumericReference::Data(&enemyLevel));
  formula.variables.Set("entered", NumericReference::Prefs("ForestNumberOfTimesEntered", DataType::Int));
  // enemyLevel is 1 + 2 = 3, so the sum is 10 * 3 + 3 = 33, with one variable each from memory,
  // another formula and prefs.
  EXPECT_FLOAT_EQ(formula.GetValue(), 33.0f);

  NumericReference asShared = NumericReference::Data(&formula);
  EXPECT_FLOAT_EQ(asShared.Value(), 33.0f);
  Engine::Prefs::SetStore(nullptr);
}

TEST(BalanceFormulaTest, ATextOrVariableChangeShowsAtTheNextRead) {
  FloatVariable stage;
  stage.value = 0.0f;
  BalanceFormula price;
  price.priceFormula = "150 + 100 * s";
  price.variables.Set("s", NumericReference::Data(&stage));
  EXPECT_FLOAT_EQ(price.GetValue(), 150.0f);
  stage.value = 2.0f;
  EXPECT_FLOAT_EQ(price.GetValue(), 350.0f);
  EXPECT_EQ(price.ParseCount(), 1);  // a variable change needs no new parse

  price.priceFormula = "100 + 60 * s";
  EXPECT_FLOAT_EQ(price.GetValue(), 220.0f);
  EXPECT_EQ(price.ParseCount(), 2);
  price.variables.Set("s", NumericReference::Constant(1.0f));
  EXPECT_FLOAT_EQ(price.GetValue(), 160.0f);

  // Changed back to an earlier text: parsed again, same value as before.
  price.priceFormula = "150 + 100 * s";
  // s is still the constant 1 set above, so this is 150 + 100 * 1. The third parse counted below
  // shows that the tree of an earlier text is not kept for reuse.
  EXPECT_FLOAT_EQ(price.GetValue(), 250.0f);
  EXPECT_EQ(price.ParseCount(), 3);
}

TEST(BalanceFormulaTest, AnEntrySwitchedInPlaceToAnotherSourceShowsAtTheNextRead) {
  // Constants are read in place; the entry's own choice says whether that still holds.
  BalanceFormula price;
  price.priceFormula = "2 * s + 1";
  price.variables.Set("s", NumericReference::Constant(3.0f));
  EXPECT_FLOAT_EQ(price.GetValue(), 7.0f);
  // Edits through this pointer bypass Set, so the dictionary gets no call that could announce the
  // change; the formula has to notice it while reading.
  NumericReference* s = price.variables.Find("s");
  s->constantValue = 4.0f;
  EXPECT_FLOAT_EQ(price.GetValue(), 9.0f);
  s->useChoice = UseChoice::MemoryVariable;
  s->memoryVariable = 10.0f;
  EXPECT_FLOAT_EQ(price.GetValue(), 21.0f);
  s->useChoice = UseChoice::Constant;
  // The constant kept its 4 while the memory variable was in use, so the result returns to 2 * 4 +
  // 1 = 9.
  EXPECT_FLOAT_EQ(price.GetValue(), 9.0f);
  EXPECT_EQ(price.ParseCount(), 1);
}

// Formulas of one step over constants are read without the guard a formula needs when a
// variable may reach other code; switching any one entry away from its constant must still show.
TEST(BalanceFormulaTest, EachOperandOfAOneStepFormulaSwitchedInPlaceShowsAtTheNextRead) {
  struct Case {
    const char* text;
    float (*expected)(float a, float b);
  };
  const Case cases[] = {
      {"a", [](float a, float) { return a; }},
      {"a + 4", [](float a, float) { return a + 4; }},
      {"a - 4", [](float a, float) { return a - 4; }},
      {"a * 4", [](float a, float) { return a * 4; }},
      {"a / 4", [](float a, float) { return a / 4; }},
      {"a + b", [](float a, float b) { return a + b; }},
      {"a - b", [](float a, float b) { return a - b; }},
      {"a * b", [](float a, float b) { return a * b; }},
      {"a / b", [](float a, float b) { return a / b; }},
      {"a * 3 + 1", [](float a, float) { return a * 3 + 1; }},
      {"a * (0.5 + 0.5 * b)", [](float a, float b) { return a * (0.5f + 0.5f * b); }},
      {"b * (a * 0.5 + 1)", [](float a, float b) { return b * (a * 0.5f + 1); }},
  };
  for (const Case& c : cases) {
    BalanceFormula formula;
    formula.priceFormula = c.text;
    formula.variables.Set("a", NumericReference::Constant(2.0f));
    formula.variables.Set("b", NumericReference::Constant(8.0f));
    // Exact equality holds here because the inputs and results are small whole numbers or binary
    // fractions, for example 2 / 8 = 0.25, which float stores without rounding.
    EXPECT_EQ(formula.GetValue(), c.expected(2.0f, 8.0f)) << c.text;
    // One entry is switched at a time while the other stays a constant, so a check that watches
    // only one operand would be caught. In texts without b, switching b must change nothing.
    for (const char* name : {"a", "b"}) {
      NumericReference* entry = formula.variables.Find(name);
      entry->memoryVariable = 16.0f;
      entry->useChoice = UseChoice::MemoryVariable;
      const bool isA = name[0] == 'a';
      EXPECT_EQ(formula.GetValue(), c.expected(isA ? 16.0f : 2.0f, isA ? 8.0f : 16.0f)) << c.text << " " << name;
      entry->useChoice = UseChoice::Constant;
      entry->constantValue = 4.0f;
      EXPECT_EQ(formula.GetValue(), c.expected(isA ? 4.0f : 2.0f, isA ? 8.0f : 4.0f)) << c.text << " " << name;
      // Puts the starting constant back, since the pass for b expects a to be 2 again.
      entry->constantValue = isA ? 2.0f : 8.0f;
    }
    EXPECT_EQ(formula.ParseCount(), 1) << c.text;
  }
}

// Plain value assets are read where they store their numbers; whatever an entry or its asset
// does in place must still show at the next read, one-step and threaded formulas alike.
TEST(BalanceFormulaTest, AnAssetOrEntryChangedInPlaceShowsAtTheNextRead) {
  struct Case {
    const char* text;
    // The expected value is worked out in double and narrowed once at the end, as the comparison
    // below does with its cast.
    double (*expected)(double a, double b);
  };
  const Case cases[] = {
      {"a + b", [](double a, double b) { return a + b; }},
      {"a * (0.5 + 0.5 * b)", [](double a, double b) { return a * (0.5 + 0.5 * b); }},
      {"a * b * 2 + sqr(b)", [](double a, double b) { return a * b * 2 + b * b; }},
  };
  for (const Case& c : cases) {
    Engine::World world;
    Engine::LogCapture log;
    // Held by pointer so that the asset can be freed in the middle of the test while the formula's
    // entry still refers to it.
    auto a = std::make_unique<FloatVariable>();
    a->value = 2.5f;
    IntVariable b, otherB;
    b.value = 3;
    otherB.value = -5;
    BalanceFormula formula;
    formula.priceFormula = c.text;
    formula.variables.Set("a", NumericReference::Data(a.get()));
    formula.variables.Set("b", NumericReference::Data(&b));
    const auto expect = [&](double av, double bv, const char* step) {
      EXPECT_EQ(formula.GetValue(), static_cast<float>(c.expected(av, bv))) << c.text << ": " << step;
    };
    expect(2.5, 3, "as bound");
    a->value = 4.0f;
    // This is 2^24 + 1, the first whole number a float cannot hold, and it rounds to 16777216. The
    // second formula tells the two apart: 4 * (0.5 + 0.5 * b) narrows to 33554432 from the rounded
    // value but to 33554436 from the unrounded one.
    b.value = 16777217;  // an int reads as a float first
    expect(4, 16777216, "values written");
    NumericReference* entryA = formula.variables.Find("a");
    NumericReference* entryB = formula.variables.Find("b");
    entryB->dataVariable.Reset(&otherB);
    expect(4, -5, "entry pointed at another asset");
    // Caching is turned on before anything is captured, so the entry reads 0 and not the asset's
    // current 4.
    entryA->cacheValue = true;
    expect(0, -5, "entry cached, nothing captured yet");
    // Captures 4 now; the 8 written next must stay hidden until caching is turned off.
    entryA->CacheValue();
    a->value = 8.0f;
    expect(4, -5, "entry cached");
    entryA->cacheValue = false;
    expect(8, -5, "entry live again");
    entryB->useChoice = UseChoice::Constant;
    entryB->constantValue = 6.0f;
    expect(8, 6, "entry switched to a constant");
    // Destroyed, then freed: read as missing, never from the memory it had.
    world.DestroyImmediate(a.get());
    a.reset();
    expect(0, 6, "asset destroyed and freed");
    EXPECT_EQ(log.Count("NumericReference uses DataVariable but has none set; reading 0."), 1) << c.text;
    EXPECT_EQ(formula.ParseCount(), 1) << c.text;
  }
}

TEST(BalanceFormulaTest, AFormulaThatReadsItselfBesideAnAssetReadInPlaceStillFails) {
  // The self-reference stands before or after the plain asset, and in one-step and longer
  // formulas, so reading x directly must not skip the check for recursion in any of these shapes.
  for (const char* text : {"x * me", "me + x", "x * (0.5 + 0.5 * me)", "x + sqr(me)"}) {
    FloatVariable x;
    x.value = 2.0f;
    BalanceFormula formula;
    formula.SetName("Loop");
    formula.priceFormula = text;
    formula.variables.Set("x", NumericReference::Data(&x));
    formula.variables.Set("me", NumericReference::Data(&formula));
    EXPECT_EQ(FailureOf(formula), "Formula 'Loop' refers to itself") << text;
    EXPECT_EQ(formula.GetValue(), BalanceFormula::kFallbackValue) << text;
  }
}

TEST(BalanceFormulaTest, AddedRemovedOrReplacedVariablesShowAtTheNextReadWithoutAParse) {
  BalanceFormula price;
  price.priceFormula = "2 * s + t";
  price.variables.Set("s", NumericReference::Constant(1.0f));
  // Names are resolved at read time: the text parses although t is missing, and adding t later
  // gives 2 * 1 + 10 = 12 from the same parse.
  EXPECT_EQ(FailureOf(price), "Unknown variable: 't'");
  price.variables.Set("t", NumericReference::Constant(10.0f));
  EXPECT_FLOAT_EQ(price.GetValue(), 12.0f);
  price.variables.Set("s", NumericReference::Constant(3.0f));  // replaced in place
  EXPECT_FLOAT_EQ(price.GetValue(), 16.0f);
  EXPECT_TRUE(price.variables.Remove("t"));
  EXPECT_EQ(FailureOf(price), "Unknown variable: 't'");

  // The whole dictionary replaced, as content loading and copying do.
  Common::BalanceScripts::VariableDictionary other;
  other.Set("s", NumericReference::Constant(5.0f));
  other.Set("t", NumericReference::Constant(0.5f));
  price.variables = other;
  EXPECT_FLOAT_EQ(price.GetValue(), 10.5f);
  // Erases through the underlying container, bypassing Remove, and the loss must still be noticed.
  price.variables.entries().erase("s");
  EXPECT_EQ(FailureOf(price), "Unknown variable: 's'");
  // Still one parse after three failed lookups and a replaced dictionary, because the text itself
  // did not change.
  EXPECT_EQ(price.ParseCount(), 1);

  price.priceFormula = "priceFormula + 1";
  EXPECT_EQ(FailureOf(price), "Variable 'priceFormula' is a field that does not hold a number");
}

TEST(BalanceFormulaTest, AnEditInPlaceIsNoticedWhereverItFallsInTheText) {
  // Each text is one variable name, so the failure names the text that was read.
  // Past 32 characters, so every way texts are compared is covered.
  for (std::size_t length = 1; length <= 40; ++length)
    for (std::size_t at = 0; at < length; ++at) {
      BalanceFormula formula;
      formula.priceFormula = std::string(length, 'x');
      // ASSERT stops at the first mismatch; the two loops make 820 combinations that could
      // otherwise each report a failure.
      ASSERT_EQ(FailureOf(formula), "Unknown variable: '" + formula.priceFormula + "'");
      // Length and buffer stay the same and one character differs, so comparing sizes or addresses
      // would miss the edit.
      formula.priceFormula[at] = 'y';
      ASSERT_EQ(FailureOf(formula), "Unknown variable: '" + formula.priceFormula + "'") << length << " " << at;
    }
}

TEST(BalanceFormulaTest, MalformedTextFailsAtEveryReadUntilFixed) {
  BalanceFormula formula;
  formula.priceFormula = "3 * 4";
  EXPECT_FLOAT_EQ(formula.GetValue(), 12.0f);
  formula.priceFormula = "(1+2";
  // The second read sees unchanged text, so the failure has to be remembered or found again;
  // falling back on the last good tree would give 12.
  EXPECT_THROW((void)formula.Evaluate(), SyntaxException);
  EXPECT_THROW((void)formula.Evaluate(), SyntaxException);  // never the old tree's 12
  formula.priceFormula = "(1+2)";
  EXPECT_FLOAT_EQ(formula.GetValue(), 3.0f);
}

TEST(BalanceFormulaTest, AFormulaThatReadsItselfFailsInsteadOfRecursingForever) {
  BalanceFormula formula;
  formula.SetName("Loop");
  formula.priceFormula = "1 + me";
  formula.variables.Set("me", NumericReference::Data(&formula));
  EXPECT_EQ(FailureOf(formula), "Formula 'Loop' refers to itself");
  // The guard is released: the formula works once fixed.
  formula.priceFormula = "2";
  EXPECT_FLOAT_EQ(formula.GetValue(), 2.0f);
}

TEST(BalanceFormulaTest, ResultIsNarrowedToFloatAndCannotBeAssigned) {
  BalanceFormula formula;
  formula.priceFormula = "1/3";
  EXPECT_FLOAT_EQ(formula.GetValue(), 1.0f / 3.0f);
  formula.priceFormula = "1/0";
  // Division by zero is not a fault for a float read: it yields infinity, not an exception or the
  // fallback.
  EXPECT_EQ(formula.GetValue(), std::numeric_limits<float>::infinity());
  // A formula's value comes from its text, so assigning a number is ignored and the text stays as
  // it was.
  formula.SetValue(5.0f);
  EXPECT_EQ(formula.priceFormula, "1/0");
  formula.priceFormula = "3";
  EXPECT_FLOAT_EQ(formula.ValueSqr(), 9.0f);
}

// The game's read never throws: a failing formula logs once, naming the asset and its text, and
// reads as the fallback until it is mended.
TEST(BalanceFormulaTest, AFailingReadLogsOnceNamingTheAssetAndFallsBack) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"(100", "Missing close parenthesis"},
      {"hp * 2", "Unknown variable: 'hp'"},
      {"sqr(1, 2)", "Function 'sqr' takes 1 argument(s), got 2"},
  };
  for (const Case& c : cases) {
    Engine::LogCapture log;
    BalanceFormula formula;
    formula.SetName("PlayerMaxHp");
    formula.priceFormula = c.text;
    EXPECT_EQ(formula.GetValue(), BalanceFormula::kFallbackValue) << c.text;
    // The repeated read must return the fallback again without adding a second log line, which the
    // two counts below confirm.
    EXPECT_EQ(formula.GetValue(), BalanceFormula::kFallbackValue) << c.text;
    const std::string line =
        std::string("Formula PlayerMaxHp (priceFormula \"") + c.text + "\"): " + c.fault + "; using 0";
    EXPECT_EQ(log.Count(line), 1) << c.text << "\n" << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Texts().size(), 1u) << c.text;
    formula.priceFormula = "40";
    EXPECT_FLOAT_EQ(formula.GetValue(), 40.0f);
  }
}

TEST(BalanceFormulaTest, AFormulaThatReadsItselfFallsBackAtItsOutermostRead) {
  Engine::LogCapture log;
  BalanceFormula formula;
  formula.SetName("Loop");
  formula.priceFormula = "1 + me";
  formula.variables.Set("me", NumericReference::Data(&formula));
  // The inner read must pass its failure up instead of falling back itself; otherwise the outer
  // formula would give 1 + 0 = 1 and hide the loop.
  EXPECT_EQ(formula.GetValue(), BalanceFormula::kFallbackValue);
  EXPECT_EQ(log.Count("Formula Loop (priceFormula \"1 + me\"): Formula 'Loop' refers to itself; using 0"), 1)
      << ::testing::PrintToString(log.Texts());
}

// Where a whole number is needed, a value no int can hold is named instead of saturating to
// 2147483647 hit points.
TEST(BalanceFormulaTest, AWholeNumberOutOfIntRangeIsNamedAndFallsBack) {
  struct Case {
    const char* text;
    BalanceFormula::Rounding rounding;
    int expected;
    const char* logged;  // empty: nothing is logged
  };
  using R = BalanceFormula::Rounding;
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while -2.7 separates Floor
  // (-3) from Truncate (-2). The lowest int is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit an int.
  const Case cases[] = {
      {"2.5", R::HalfToEven, 2, ""},
      {"3.5", R::HalfToEven, 4, ""},
      {"-2.7", R::Floor, -3, ""},
      {"-2.7", R::Truncate, -2, ""},
      {"-2147483648", R::HalfToEven, -2147483647 - 1, ""},
      {"1/0", R::HalfToEven, 0, "the value Infinity is not a whole number an int can hold; using 0"},
      {"0-1/0", R::Floor, 0, "the value -Infinity is not a whole number an int can hold; using 0"},
      {"0/0", R::Truncate, 0, "the value NaN is not a whole number an int can hold; using 0"},
      {"3000000000", R::HalfToEven, 0, "the value 3000000000 is not a whole number an int can hold; using 0"},
  };
  for (const Case& c : cases) {
    Engine::LogCapture log;
    BalanceFormula formula;
    formula.SetName("Damage");
    formula.priceFormula = c.text;
    EXPECT_EQ(formula.GetIntValue(c.rounding), c.expected) << c.text;
    EXPECT_EQ(formula.GetIntValue(c.rounding), c.expected) << c.text;
    if (*c.logged == '\0') {
      EXPECT_TRUE(log.Texts().empty()) << c.text;
    } else {
      EXPECT_EQ(log.Count(std::string("Formula Damage (priceFormula \"") + c.text + "\"): " + c.logged), 1)
          << c.text << "\n"
          << ::testing::PrintToString(log.Texts());
      EXPECT_EQ(log.Texts().size(), 1u) << c.text;
    }
  }
}

// A value reference that reads a formula converts through it, so the fault names the formula.
TEST(BalanceFormulaTest, AReferenceToAFormulaConvertsThroughTheFormula) {
  Engine::LogCapture log;
  BalanceFormula formula;
  formula.SetName("EnemyCount");
  formula.priceFormula = "1/0";
  const NumericReference reference = NumericReference::Data(&formula);
  // The infinity would pass as a float; it becomes a fault only when a whole number is asked for.
  EXPECT_EQ(reference.ToInt(), BalanceFormula::kFallbackInt);
  EXPECT_EQ(log.Count("Formula EnemyCount (priceFormula \"1/0\"): the value Infinity is not a whole number an int can "
                      "hold; using 0"),
            1)
      << ::testing::PrintToString(log.Texts());
}

}  // namespace
