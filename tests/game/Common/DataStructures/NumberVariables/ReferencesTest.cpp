/*
 * Covers how number references built in code pick a source, read it, write to it, convert and
 * share state. Typed tests run the rules common to FloatReference and IntReference, with a traits
 * struct supplying the differences. Later sections cover NumericReference with its further
 * sources, and NumericReferenceChoice, which selects one of three nested references. Missing
 * sources read as zero and are logged, so many tests check a value together with a log count. The
 * process-wide preference store and level counter are set during tests and must be cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatComponent.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReferenceChoice.h"

namespace {
using namespace Common::DataStructures::NumberVariables;
using Common::ConstantsAndEnums::LevelName;

constexpr const char* kConstantWarning = "Constant value modified";

// ---------------------------------------------------------------- FloatReference and IntReference

// How each kind is built in code and what its constant-write rule is.
template <class Ref>
struct Kind;

// The typed tests use only the names in this struct, so each specialization must offer the same
// set with matching meanings.
template <>
struct Kind<FloatReference> {
  using Variable = FloatVariable;
  static FloatReference Constant(float v) { return FloatReference::Constant(v); }
  static FloatReference Memory(float v) { return FloatReference::Memory(v); }
  static FloatReference Data(FloatVariable* v) { return FloatReference::Data(v); }
  static FloatReference WithChoice(UseChoice c) { return FloatReference(c, 9.0f); }  // 9 is the constant
  // A float constant is kept; only a different value warns.
  static constexpr bool kKeepsConstant = true;
  static constexpr bool kWarnsOnEqualWrite = false;
  // A FloatVariable keeps the written value unchanged, so 6.9 stays 6.9.
  static float Stored(float v) { return v; }
};

template <>
struct Kind<IntReference> {
  using Variable = IntVariable;
  static IntReference Constant(int v) {
    // The fields are set directly because the IntReference constructor writes through the setter,
    // which would log a constant warning and spoil the counts in the typed tests.
    IntReference r;
    r.constantValue = v;
    return r;
  }
  static IntReference Memory(int v) {
    IntReference r;
    r.useChoice = UseChoice::MemoryVariable;
    r.memoryVariable = v;
    return r;
  }
  static IntReference Data(IntVariable* v) {
    IntReference r;
    r.useChoice = UseChoice::DataVariable;
    r.dataVariable.Reset(v);
    return r;
  }
  static IntReference WithChoice(UseChoice c) {
    IntReference r;
    r.useChoice = c;
    // The constant is 9 for sources other than Constant, so a wrong fallback to it would read 9
    // instead of the expected 0.
    r.constantValue = 9;
    return r;
  }
  // An int constant takes every write, with a warning each time.
  static constexpr bool kKeepsConstant = false;
  static constexpr bool kWarnsOnEqualWrite = true;
  static float Stored(float v) { return static_cast<float>(static_cast<int>(v)); }  // IntVariable truncates
};

template <class Ref>
class VariableReferenceTest : public ::testing::Test {
protected:
  using K = Kind<Ref>;
  // Capturing starts anew for each test, so the exact message counts are not affected by earlier
  // tests.
  Engine::LogCapture log;
};

using ReferenceKinds = ::testing::Types<FloatReference, IntReference>;
TYPED_TEST_SUITE(VariableReferenceTest, ReferenceKinds);

TYPED_TEST(VariableReferenceTest, ConstantWriteFollowsTheKindsRule) {
  using K = Kind<TypeParam>;
  // The factory must not warn by itself, or the counts below would be off by one.
  TypeParam ref = K::Constant(2);
  ref.SetValue(2);
  // Writing the equal value 2 warns for an int but not for a float. Writing 5 then warns for both,
  // which makes the totals 2 and 1.
  EXPECT_EQ(this->log.Count(kConstantWarning), K::kWarnsOnEqualWrite ? 1 : 0);
  ref.SetValue(5);
  EXPECT_EQ(this->log.Count(kConstantWarning), K::kWarnsOnEqualWrite ? 2 : 1);
  // After the write of 5 a float constant still reads 2, while an int constant reads 5.
  const float expected = K::kKeepsConstant ? 2.0f : 5.0f;
  EXPECT_FLOAT_EQ(static_cast<float>(ref.Value()), expected);
  EXPECT_FLOAT_EQ(ref.Evaluate(), expected);
}

TYPED_TEST(VariableReferenceTest, EachSourceReadsAndWritesItsOwnPlace) {
  using K = Kind<TypeParam>;
  typename K::Variable shared;
  shared.value = 1;
  TypeParam data = K::Data(&shared);
  EXPECT_FLOAT_EQ(static_cast<float>(data.Value()), 1.0f);
  data.SetValue(4);
  EXPECT_FLOAT_EQ(static_cast<float>(shared.value), 4.0f);

  TypeParam memory = K::Memory(3);
  memory.SetValue(6);
  EXPECT_FLOAT_EQ(static_cast<float>(memory.Value()), 6.0f);
  // The shared variable keeps its 4, so a write to a memory reference stays in that reference.
  EXPECT_FLOAT_EQ(static_cast<float>(shared.value), 4.0f);

  // Only the first three sources mean anything for these kinds.
  TypeParam other = K::WithChoice(UseChoice::PrefsStore);
  EXPECT_FLOAT_EQ(static_cast<float>(other.Value()), 0.0f);
  other.SetValue(2);
  // The write is dropped silently: the value stays 0 and no constant warning appears.
  EXPECT_FLOAT_EQ(static_cast<float>(other.Value()), 0.0f);
  EXPECT_EQ(this->log.Count(kConstantWarning), 0);
}

TYPED_TEST(VariableReferenceTest, MissingDataVariableIsLoggedAndReadsZero) {
  using K = Kind<TypeParam>;
  TypeParam ref = K::WithChoice(UseChoice::DataVariable);
  // The missing variable reads as 0, not as the constant 9 that WithChoice stored.
  EXPECT_FLOAT_EQ(static_cast<float>(ref.Value()), 0.0f);
  EXPECT_EQ(this->log.CountContaining("no data variable; reading 0"), 1);
  ref.SetValue(3);
  EXPECT_EQ(this->log.CountContaining("no data variable; the write is lost"), 1);
}

TYPED_TEST(VariableReferenceTest, AsNumericReferenceItKeepsTheSourceAndWidensTheSlots) {
  using K = Kind<TypeParam>;
  typename K::Variable shared;
  shared.value = 2;
  // The conversion is implicit, so a FloatReference or IntReference can be given where a
  // NumericReference is wanted.
  NumericReference numeric = K::Data(&shared);
  EXPECT_EQ(numeric.useChoice, UseChoice::DataVariable);
  EXPECT_EQ(numeric.dataVariable.Get(), &shared);
  EXPECT_FLOAT_EQ(numeric.Value(), 2.0f);
  numeric.SetValue(6.9f);  // writes reach the same asset
  // The asset's own type decides what is stored: 6.9 for a FloatVariable, 6 for an IntVariable.
  EXPECT_FLOAT_EQ(static_cast<float>(shared.value), K::Stored(6.9f));

  NumericReference memory = K::Memory(-3);
  EXPECT_EQ(memory.useChoice, UseChoice::MemoryVariable);
  EXPECT_FLOAT_EQ(memory.memoryVariable, -3.0f);
  EXPECT_FLOAT_EQ(memory.Value(), -3.0f);
  // The slots that the narrower kinds do not have must be left empty, not filled with something
  // made up.
  EXPECT_TRUE(memory.prefsStoreKey.empty());
  EXPECT_FALSE(memory.componentVariable);

  NumericReference constant = K::Constant(7);
  EXPECT_EQ(constant.useChoice, UseChoice::Constant);
  EXPECT_FLOAT_EQ(constant.constantValue, 7.0f);
}

// ---------------------------------------------------------------- how each kind shares

TEST(FloatReferenceTest, CopiesShareOneStateButAClonedOneIsIndependent) {
  FloatReference original = FloatReference::Memory(1.0f);
  // Copying a FloatReference is like copying a handle: both names refer to one state, and a write
  // through either is seen by both. Clone is needed wherever independence matters.
  FloatReference copy = original;
  copy.SetValue(7.0f);
  EXPECT_FLOAT_EQ(original.Value(), 7.0f);
  EXPECT_TRUE(copy.SharesStateWith(original));

  FloatReference clone = original.Clone();
  clone.SetValue(9.0f);
  EXPECT_FLOAT_EQ(original.Value(), 7.0f);
  EXPECT_FALSE(clone.SharesStateWith(original));
}

TEST(IntReferenceTest, CopiesAreIndependentRecordsThatStillShareAnAsset) {
  // IntReference is a plain record, so the copy has its own memory value: writing 9 leaves the
  // original at 1.
  IntReference memory(UseChoice::MemoryVariable, 1);
  IntReference memoryCopy = memory;
  memoryCopy.SetValue(9);
  EXPECT_EQ(memory.Value(), 1);

  IntVariable shared;
  IntReference data;
  data.useChoice = UseChoice::DataVariable;
  data.dataVariable.Reset(&shared);
  IntReference dataCopy = data;
  // Only the pointer to the asset is copied, so both records still write to one IntVariable.
  dataCopy.SetValue(6);
  EXPECT_EQ(data.Value(), 6);
}

// ---------------------------------------------------------------- IntReference built in code

TEST(IntReferenceTest, ConstructorAssignsThroughTheSetter) {
  Engine::LogCapture log;
  IntReference constant(UseChoice::Constant, 5);
  EXPECT_EQ(constant.Value(), 5);
  // The initial value goes through SetValue, and for a constant that logs the usual warning even
  // during construction.
  EXPECT_EQ(log.Count(kConstantWarning), 1);

  IntReference memory(UseChoice::MemoryVariable, 4);
  EXPECT_EQ(memory.Value(), 4);
  // The 4 went to the memory slot alone; the setter writes just the slot of the selected source.
  EXPECT_EQ(memory.constantValue, 0);
  EXPECT_FALSE(memory.dataVariable);

  // A DataVariable reference built in code owns a fresh variable of its own.
  IntReference a(UseChoice::DataVariable, 3);
  IntReference b(UseChoice::DataVariable, 8);
  ASSERT_TRUE(a.dataVariable);
  // If the two shared one variable, building b with 8 would change a as well.
  EXPECT_NE(a.dataVariable.Get(), b.dataVariable.Get());
  EXPECT_EQ(a.Value(), 3);
  EXPECT_EQ(b.Value(), 8);
  // The count is still 1 from the first constructor, so writes to the memory and data sources add
  // no constant warning.
  EXPECT_EQ(log.Count(kConstantWarning), 1);
}

TEST(IntReferenceTest, InitDetachesAHolderFromTheSharedAsset) {
  IntVariable shared;
  shared.value = 10;
  IntReference ref;
  ref.useChoice = UseChoice::DataVariable;
  ref.dataVariable.Reset(&shared);
  // Init swaps the shared asset for a fresh variable owned by this reference. The later write of 3
  // therefore leaves the asset at 10.
  ref.Init();
  ASSERT_TRUE(ref.dataVariable);
  EXPECT_NE(ref.dataVariable.Get(), &shared);
  ref.SetValue(3);
  EXPECT_EQ(shared.value, 10);
  EXPECT_EQ(ref.Value(), 3);

  IntReference constant;
  constant.dataVariable.Reset(&shared);
  constant.Init();
  // For a source other than DataVariable, Init drops the pointer instead of replacing it.
  EXPECT_FALSE(constant.dataVariable);
}

// ---------------------------------------------------------------- NumericReference

class NumericReferenceTest : public ::testing::Test {
protected:
  void SetUp() override { Engine::Prefs::SetStore(&store); }
  void TearDown() override {
    // The store is a member of this fixture, so the global pointer would dangle once the test
    // object is gone.
    Engine::Prefs::SetStore(nullptr);
    // The source is static, and a test installs a lambda that captures a local by reference.
    // Leaving it in place would let a later test call into a dead stack frame.
    NumericReference::SetLevelEnterCountSource(nullptr);
  }
  Engine::MemoryPrefsStore store;
  Engine::LogCapture log;
};

TEST_F(NumericReferenceTest, ConstantTakesTheWrittenValueWithAWarning) {
  NumericReference ref = NumericReference::Constant(1.0f);
  ref.SetValue(2.5f);
  // NumericReference takes the write of 2.5, unlike FloatReference, which keeps its old constant.
  EXPECT_FLOAT_EQ(ref.Value(), 2.5f);
  EXPECT_EQ(log.Count(kConstantWarning), 1);
  EXPECT_FLOAT_EQ(ref.ValueSqr(), 6.25f);
}

TEST_F(NumericReferenceTest, DataVariableReadsAndWritesAnyNumericAsset) {
  IntVariable count;
  count.value = 3;
  NumericReference ints = NumericReference::Data(&count);
  EXPECT_FLOAT_EQ(ints.Value(), 3.0f);
  ints.SetValue(4.7f);
  // The IntVariable truncates 4.7 to 4. Plain NumericReference::ToInt would round it to 5, so
  // writing and reading as an integer follow different rules.
  EXPECT_EQ(count.value, 4);

  FloatVariable speed;
  speed.value = 1.25f;
  NumericReference floats = NumericReference::Data(&speed);
  floats.SetValue(2.75f);
  EXPECT_FLOAT_EQ(speed.value, 2.75f);
  EXPECT_FLOAT_EQ(floats.Value(), 2.75f);
}

TEST_F(NumericReferenceTest, CachedDataVariableReadsZeroUntilCachedThenTheCapturedValue) {
  FloatVariable radius;
  radius.value = 5.0f;
  NumericReference ref = NumericReference::Data(&radius, /*cache=*/true);
  // With the cache flag on, a read does not look at the variable, so before the first CacheValue
  // the result is 0 and not 5.
  EXPECT_FLOAT_EQ(ref.Value(), 0.0f);
  ref.CacheValue();
  EXPECT_FLOAT_EQ(ref.Value(), 5.0f);
  radius.value = 8.0f;
  // The variable is already 8, but the reference keeps the captured 5 until CacheValue runs again.
  EXPECT_FLOAT_EQ(ref.Value(), 5.0f);
  ref.CacheValue();
  EXPECT_FLOAT_EQ(ref.Value(), 8.0f);

  // CacheValue does nothing for other sources or without the flag.
  NumericReference memory = NumericReference::Memory(2.0f);
  // The flag alone must not send a memory reference to the empty cache, which would read 0 instead
  // of 2.
  memory.cacheValue = true;
  memory.CacheValue();
  EXPECT_FLOAT_EQ(memory.Value(), 2.0f);
  NumericReference uncached = NumericReference::Data(&radius);
  uncached.CacheValue();
  radius.value = 1.0f;
  // Without the flag the call captures nothing, and the reference follows the variable down to 1.
  EXPECT_FLOAT_EQ(uncached.Value(), 1.0f);
}

TEST_F(NumericReferenceTest, ComponentVariableReadsAndWritesTheComponent) {
  Engine::World world;
  auto* go = Engine::GameObject::Create("Enemy");
  auto* level = go->AddComponent<FloatComponent>();
  level->value = 3.0f;
  NumericReference ref = NumericReference::Component(level);
  EXPECT_FLOAT_EQ(ref.Value(), 3.0f);
  ref.SetValue(4.0f);
  EXPECT_FLOAT_EQ(level->value, 4.0f);
  // A component source prints its current value, while a data variable prints its asset name.
  EXPECT_EQ(ref.ToString(), "4");
}

TEST_F(NumericReferenceTest, PrefsStoreReadsAndWritesByDataType) {
  NumericReference ints = NumericReference::Prefs("Coins", DataType::Int);
  EXPECT_FLOAT_EQ(ints.Value(), 0.0f);  // missing key
  ints.SetValue(3.9f);
  // The Int data type truncates toward zero on both sides: 3.9 is stored as 3 and -3.9 as -3.
  EXPECT_EQ(store.GetInt("Coins"), 3);
  ints.SetValue(-3.9f);
  EXPECT_EQ(store.GetInt("Coins"), -3);
  EXPECT_FLOAT_EQ(ints.Value(), -3.0f);
  // Writes reach the store but do not trigger a save, so flushing is up to someone else.
  EXPECT_EQ(store.SaveCount(), 0);  // not flushed

  NumericReference floats = NumericReference::Prefs("Volume", DataType::Float);
  floats.SetValue(0.75f);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.75f);
  EXPECT_FLOAT_EQ(floats.Value(), 0.75f);

  NumericReference any = NumericReference::Prefs("Coins", DataType::FormulaOrAny);
  // FormulaOrAny selects neither the int nor the float form, so the key reads 0 although it holds
  // -3, and the write of 10 is dropped.
  EXPECT_FLOAT_EQ(any.Value(), 0.0f);
  any.SetValue(10.0f);
  EXPECT_EQ(store.GetInt("Coins"), -3);
  // The text is the key, not the stored number.
  EXPECT_EQ(ints.ToString(), "Coins");
}

TEST_F(NumericReferenceTest, FormulaSourceEvaluatesAndIgnoresWrites) {
  Common::BalanceScripts::BalanceFormula formula;
  formula.priceFormula = "2 * 21";
  Common::BalanceScripts::FormulaExtended extended;
  extended.formula.Reset(&formula);
  NumericReference ref = NumericReference::Formula(extended);
  EXPECT_FLOAT_EQ(ref.Value(), 42.0f);
  // A formula has no place to store a number, so the write is ignored and the formula text stays
  // as it was.
  ref.SetValue(5.0f);
  EXPECT_FLOAT_EQ(ref.Value(), 42.0f);
  EXPECT_EQ(ref.ToString(), "");
  EXPECT_EQ(formula.priceFormula, "2 * 21");
}

TEST_F(NumericReferenceTest, LevelEnterCountLogsAnErrorUntilACounterIsConnected) {
  NumericReference ref = NumericReference::LevelEnter(LevelName::Forest);
  EXPECT_FLOAT_EQ(ref.Value(), 0.0f);
  // Without a connected counter the result is 0 and the message names the level that was asked
  // for.
  EXPECT_EQ(log.CountContaining("LevelEnterCount for Forest"), 1);

  LevelName asked = LevelName::None;
  NumericReference::SetLevelEnterCountSource([&](LevelName level) {
    asked = level;
    return 4;
  });
  EXPECT_FLOAT_EQ(ref.Value(), 4.0f);
  // Recording the argument proves that the level chosen in the reference is what reaches the
  // counter.
  EXPECT_EQ(asked, LevelName::Forest);
  ref.SetValue(9.0f);
  EXPECT_FLOAT_EQ(ref.Value(), 4.0f);
  EXPECT_EQ(ref.ToString(), "");
}

TEST_F(NumericReferenceTest, UnknownChoiceReadsZeroAndIgnoresWrites) {
  NumericReference ref;
  // No source has the number 42. Both slots hold 3, so falling back to either would show up as a 3
  // in the read.
  ref.useChoice = static_cast<UseChoice>(42);
  ref.constantValue = 3.0f;
  ref.memoryVariable = 3.0f;
  ref.SetValue(1.0f);
  EXPECT_FLOAT_EQ(ref.Value(), 0.0f);
  // The write of 1 must not have landed in the constant slot as a default.
  EXPECT_FLOAT_EQ(ref.constantValue, 3.0f);
  EXPECT_EQ(ref.ToString(), "");
}

TEST_F(NumericReferenceTest, TextFormFollowsTheSource) {
  EXPECT_EQ(NumericReference::Constant(2.5f).ToString(), "2.5");
  EXPECT_EQ(NumericReference::Memory(3.0f).ToString(), "3");
  FloatVariable named;
  named.SetName("PlayerSpeed");
  EXPECT_EQ(NumericReference::Data(&named).ToString(), "PlayerSpeed");
}

TEST_F(NumericReferenceTest, ToFloatReferenceKeepsTheSourceAndRefusesOtherAssets) {
  FloatVariable speed;
  speed.value = 2.0f;
  FloatReference asFloat = NumericReference::Data(&speed).ToFloatReference();
  // The asset itself is carried over, not its present value, so later writes still reach speed.
  EXPECT_EQ(asFloat.dataVariable(), &speed);
  asFloat.SetValue(3.0f);
  EXPECT_FLOAT_EQ(speed.value, 3.0f);

  FloatReference constant = NumericReference::Constant(1.5f).ToFloatReference();
  EXPECT_EQ(constant.useChoice(), UseChoice::Constant);
  EXPECT_FLOAT_EQ(constant.Value(), 1.5f);

  IntVariable count;
  // A FloatReference can hold only a FloatVariable, so converting a reference to an IntVariable
  // throws instead of quietly losing its source.
  EXPECT_THROW((void)NumericReference::Data(&count).ToFloatReference(), std::invalid_argument);
}

TEST_F(NumericReferenceTest, MissingSourcesAreLoggedAndReadZero) {
  NumericReference data;
  data.useChoice = UseChoice::DataVariable;
  NumericReference component;
  component.useChoice = UseChoice::ComponentVariable;
  NumericReference formula;
  formula.useChoice = UseChoice::FormulaExtended;
  EXPECT_FLOAT_EQ(data.Value(), 0.0f);
  EXPECT_FLOAT_EQ(component.Value(), 0.0f);
  EXPECT_FLOAT_EQ(formula.Value(), 0.0f);
  // Each of the three reads logs one message with this shared wording.
  EXPECT_EQ(log.CountContaining("but has none set"), 3);
}

// ---------------------------------------------------------------- NumericReferenceChoice

TEST(NumericReferenceChoiceTest, DataTypePicksTheMemberThatIsRead) {
  NumericReferenceChoice choice;
  // The three members get different values, so the result alone tells which one was read.
  choice.state().intVariable = IntReference(UseChoice::MemoryVariable, 4);
  choice.state().floatVariable = FloatReference::Memory(2.5f);
  choice.state().variable = NumericReference::Memory(-1.75f);

  choice.state().dataType = DataType::Int;
  EXPECT_FLOAT_EQ(choice.Value(), 4.0f);
  choice.state().dataType = DataType::Float;
  EXPECT_FLOAT_EQ(choice.Value(), 2.5f);
  EXPECT_EQ(choice.ToInt(), 2);
  choice.state().dataType = DataType::FormulaOrAny;
  EXPECT_FLOAT_EQ(choice.Value(), -1.75f);
  // The choice truncates -1.75 to -1, where a NumericReference on its own would round to -2.
  EXPECT_EQ(choice.ToInt(), -1);
  choice.state().dataType = static_cast<DataType>(7);
  // An unknown data type reads 0 rather than falling back to one of the members.
  EXPECT_FLOAT_EQ(choice.Value(), 0.0f);
}

TEST(NumericReferenceChoiceTest, CopiesShareStateAndClonesDoNot) {
  NumericReferenceChoice choice;
  choice.state().dataType = DataType::Float;
  choice.state().floatVariable = FloatReference::Memory(1.0f);
  NumericReferenceChoice copy = choice;
  copy.state().floatVariable.SetValue(5.0f);
  EXPECT_FLOAT_EQ(choice.Value(), 5.0f);

  NumericReferenceChoice clone = choice.Clone();
  clone.state().floatVariable.SetValue(8.0f);
  // The nested FloatReference is itself a shared handle, so Clone has to clone it too. Copying
  // just the outer state would let the write of 8 reach the original, which must still read 5.
  EXPECT_FLOAT_EQ(choice.Value(), 5.0f);
  EXPECT_FLOAT_EQ(clone.Value(), 8.0f);
}

}  // namespace
