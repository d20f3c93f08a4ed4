// Value references as designers write them: loaded from content, copied with templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericComparison.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReferenceChoice.h"
#include "game/Common/DataStructures/NumberVariables/TRange.h"
#include "tests/support/TempContent.h"

namespace NumberVariablesContentTest {
using namespace Common::DataStructures::NumberVariables;

// A component holding one of each reference kind, as gameplay components do.
class NvHolder final : public Engine::Behaviour {
public:
  FloatReference speed;
  IntReference count;
  NumericReference radius;
  NumericReferenceChoice choice;
  TRange<NumericReference> amount;
  NumericComparison condition;

  // These names are the keys used in the JSON below, and the first part of the paths in override
  // keys. Renaming one here breaks the content that SetUp writes.
  static void Reflect(Engine::TypeBuilder<NvHolder>& t) {
    t.Base<Engine::Behaviour>()
        .Field("speed", &NvHolder::speed)
        .Field("count", &NvHolder::count)
        .Field("radius", &NvHolder::radius)
        .Field("choice", &NvHolder::choice)
        .Field("amount", &NvHolder::amount)
        .Field("condition", &NvHolder::condition);
  }
};

}  // namespace NumberVariablesContentTest

// The registered name is what "$type" and the "#NvHolder" override keys refer to.
ENGINE_REGISTER_TYPE(NumberVariablesContentTest::NvHolder, "NvHolder")

namespace NumberVariablesContentTest {
namespace {
namespace fs = std::filesystem;

class ReferenceContentTest : public ::testing::Test {
protected:
  // The files must exist before a test opens its AssetDatabase on the folder, so they are written
  // here and each test creates its own database afterwards.
  void SetUp() override {
    content.Write("Data/Speed.json", R"({ "$type": "FloatVariable", "value": 2.5 })");
    content.Write("Data/Count.json", R"({ "$type": "IntVariable", "value": 4 })");
    // On its own this formula gives 10 * 4 = 40, because lvl is read from the Count asset.
    content.Write("Data/Damage.json", R"({ "$type": "BalanceFormula", "priceFormula": "base * lvl",
      "variables": {
        "base": { "useChoice": "Constant", "constantValue": 10 },
        "lvl": { "useChoice": "DataVariable", "dataVariable": {"$ref": "Data/Count"} } } })");
    // Different fields use different sources. The useChoice of count is written as the number 2
    // rather than a name, and it selects memoryVariable. The two ends of amount leave useChoice
    // out and so fall back to the constant. The override of lvl belongs to the radius reference,
    // not to the formula asset.
    content.Write("Prefabs/Holder.json", R"({ "$template": true, "name": "Holder",
      "components": [ { "$type": "NvHolder",
        "speed": { "useChoice": "DataVariable", "dataVariable": {"$ref": "Data/Speed"} },
        "count": { "useChoice": 2, "memoryVariable": 3 },
        "radius": { "useChoice": "FormulaExtended", "formulaExtended": {
          "formula": {"$ref": "Data/Damage"}, "overrideVariables": true,
          "overridenVariables": [ { "name": "lvl", "reference": { "useChoice": "MemoryVariable", "memoryVariable": 2 } } ] } },
        "choice": { "dataType": "Float", "floatVariable": { "useChoice": "MemoryVariable", "memoryVariable": 1.5 } },
        "amount": { "min": { "constantValue": 3 }, "max": { "constantValue": 5 } },
        "condition": { "value": { "useChoice": "DataVariable", "dataVariable": {"$ref": "Data/Count"} },
                       "comparisonType": "GreaterOrEqual", "compareTo": { "constantValue": 4 } } } ] })");
    // An override key names the component type and then the path to one nested value. Both keys
    // are needed: the constant 9 would not be read while useChoice still pointed at the data
    // variable.
    content.Write("Prefabs/FastHolder.json", R"({ "$extends": "Prefabs/Holder", "name": "FastHolder",
      "overrides": { "#NvHolder.speed.useChoice": "Constant", "#NvHolder.speed.constantValue": 9 } })");
  }
  TestSupport::TempContent content;
  Engine::World world;
};

TEST_F(ReferenceContentTest, EveryReferenceKindLoadsFromContent) {
  Engine::AssetDatabase db(content.root());
  // Asking for a component type on a template path yields the component held by that template,
  // without instantiating anything.
  auto* holder = db.Load<NvHolder>("Prefabs/Holder");
  ASSERT_NE(holder, nullptr) << TestSupport::Faults(db);
  // A non-null result is not enough, since faults are collected in the database rather than
  // thrown; the list must be empty too.
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);

  EXPECT_FLOAT_EQ(holder->speed.Value(), 2.5f);
  // Reading 3 shows that the numeric form of useChoice was understood; the constant slot was not
  // given a value.
  EXPECT_EQ(holder->count.Value(), 3);
  // base 10 * lvl overridden to 2; the formula alone reads lvl = 4.
  EXPECT_FLOAT_EQ(holder->radius.Value(), 20.0f);
  // The asset still evaluates to 40 after the radius gave 20, so an override does not leak into
  // the shared formula.
  EXPECT_FLOAT_EQ(db.Load<Common::BalanceScripts::BalanceFormula>("Data/Damage")->GetValue(), 40.0f);
  EXPECT_FLOAT_EQ(holder->choice.Value(), 1.5f);
  EXPECT_FLOAT_EQ(holder->amount.min.Value(), 3.0f);
  EXPECT_FLOAT_EQ(holder->amount.max.Value(), 5.0f);
  EXPECT_TRUE(holder->condition.Value());
  // Count is 4, so 4 >= 4 holds. In the text a data variable appears under its asset name, while
  // the constant appears as its number.
  EXPECT_EQ(holder->condition.ToString(), "Count>=4");
}

TEST_F(ReferenceContentTest, NestedOverrideKeysChangeOnlyTheirPartOfAReferenceObject) {
  Engine::AssetDatabase db(content.root());
  auto* fast = db.Load<NvHolder>("Prefabs/FastHolder");
  ASSERT_NE(fast, nullptr) << TestSupport::Faults(db);
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  // The value comes from the overridden constant, not from the 2.5 in the Speed asset.
  EXPECT_FLOAT_EQ(fast->speed.Value(), 9.0f);
  // The variant's state is its own: the base template still reads the shared asset.
  EXPECT_FLOAT_EQ(db.Load<NvHolder>("Prefabs/Holder")->speed.Value(), 2.5f);
  // The data variable kept from the base is still set; only the two keys changed.
  EXPECT_NE(fast->speed.dataVariable(), nullptr);
}

TEST_F(ReferenceContentTest, InstantiatedCopiesOwnTheirReferenceObjects) {
  Engine::AssetDatabase db(content.root());
  // The template is loaded as a GameObject this time, because Instantiate copies the whole object
  // with its components.
  auto* prefab = db.Load<Engine::GameObject>("Prefabs/Holder");
  ASSERT_NE(prefab, nullptr) << TestSupport::Faults(db);
  NvHolder* original = prefab->GetComponent<NvHolder>();
  NvHolder* copy = Engine::Instantiate(*prefab)->GetComponent<NvHolder>();
  ASSERT_NE(copy, nullptr);

  // Copying a FloatReference or NumericReferenceChoice in C++ shares its state, so instantiating
  // has to clone them. Otherwise one spawned object could change the template and every other
  // copy.
  EXPECT_FALSE(copy->speed.SharesStateWith(original->speed));
  EXPECT_FALSE(copy->choice.SharesStateWith(original->choice));
  // ...but the shared asset behind a DataVariable stays shared.
  copy->speed.SetValue(6.0f);
  // Both references point at the Speed asset, so a write through the copy is seen through the
  // original.
  EXPECT_FLOAT_EQ(original->speed.Value(), 6.0f);
  copy->choice.state().floatVariable.SetValue(7.0f);
  // The nested memory value is private to the copy, so writing 7 leaves the template at 1.5. This
  // also proves that the clone reaches the FloatReference inside the choice.
  EXPECT_FLOAT_EQ(original->choice.Value(), 1.5f);
  copy->count.SetValue(8);
  EXPECT_EQ(original->count.Value(), 3);
  // The override list came along with the copy.
  ASSERT_EQ(copy->radius.formulaExtended.overridenVariables.size(), 1u);
  // The copied override still replaces lvl by 2, giving 10 * 2 = 20; without it the result would
  // be 40.
  EXPECT_FLOAT_EQ(copy->radius.Value(), 20.0f);
}

}  // namespace
}  // namespace NumberVariablesContentTest
