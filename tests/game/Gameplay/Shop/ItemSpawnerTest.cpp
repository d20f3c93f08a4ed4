// The item spawner's amount range: its own range when set, else its formulas (floored), and the
// current location's range for its tags when the location formulas have one; and a spawn series.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "game/Common/CustomTags/TagContainer.h"
#include "game/Gameplay/Shop/ItemSpawner.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"

namespace {

using namespace PickupTesting;
using Common::BalanceScripts::BalanceFormula;
using Common::BalanceScripts::GlobalLocationFormulas;
using Common::BalanceScripts::LocationFormulas;
using Common::ConstantsAndEnums::LevelName;
using Common::CustomTags::TagContainer;
using Common::CustomTags::TagList;
using Common::DataStructures::NumberVariables::NumericReference;
using Gameplay::Shop::ItemSpawner;

// kTree and kRock share their first number and differ in the second, so a comparison of the first
// number alone would wrongly give kRock the tree range.
constexpr TagList::Tag kForest{1, 1};
constexpr TagList::Tag kTree{2, 3};
constexpr TagList::Tag kRock{2, 4};

class ItemSpawnerTest : public PickupFixture {
protected:
  // The parent is switched off before any component is added, and only the spawn test switches it
  // on; the range tests call the item directly.
  ItemSpawnerTest() {
    // Fractions of .7 and .9 tell flooring from rounding: 2.7 must give 2 and 5.9 must give 5,
    // where rounding would give 3 and 6.
    minFormula.priceFormula = "2.7";
    maxFormula.priceFormula = "5.9";
    auto* source = Engine::GameObject::Create("Tree");
    source->SetActive(false);
    container = source->AddComponent<TagContainer>();
    container->values.tags = {kForest, kTree};
    auto* child = Engine::GameObject::Create("Spawner");
    child->transform()->SetParent(source->transform(), false);
    item = child->AddComponent<ItemSpawner>();
    item->minResourceAmount = &minFormula;
    item->maxResourceAmount = &maxFormula;

    location.SetName("ForestFormulas");
    location.levelTag = kForest;
    location.levelName = LevelName::Forest;
    Common::BalanceScripts::LocationLevelEntry entry;
    entry.level = 1;
    Common::BalanceScripts::ResourceAmountOverride tree;
    tree.tags.tags = {kTree};
    tree.resourceAmount.min = NumericReference::Constant(10.0f);
    tree.resourceAmount.max = NumericReference::Constant(12.5f);
    entry.formulas.resources = {tree};
    location.levels = {entry};
    formulas.locations = {&location};
    formulas.Init();
    // The world level is reported as 0 while the only entry has level 1; the matching override
    // case still expects that entry's range.
    LocationFormulas::SetWorldLevelSource([](LevelName) { return 0; });
  }
  // Both sources are set on the classes, not on this fixture, so they are cleared here to keep one
  // test's levels out of the next.
  ~ItemSpawnerTest() override {
    GlobalLocationFormulas::SetCurrentLevelSource(nullptr);
    LocationFormulas::SetWorldLevelSource(nullptr);
  }

  void PlayIn(LevelName level) {
    GlobalLocationFormulas::SetCurrentLevelSource([level] { return level; });
  }

  BalanceFormula minFormula, maxFormula;
  TagContainer* container = nullptr;
  ItemSpawner* item = nullptr;
  // formulas keeps a pointer to location, so location is declared first and destroyed last.
  LocationFormulas location;
  GlobalLocationFormulas formulas;
};

TEST_F(ItemSpawnerTest, FallsBackToTheFlooredFormulasUnlessItsOwnRangeIsAboveZero) {
  EXPECT_EQ(item->GetMinResourceAmount(), 2);
  EXPECT_EQ(item->GetMaxResourceAmount(), 5);
  item->resourceAmount.min = NumericReference::Constant(3.9f);
  item->resourceAmount.max = NumericReference::Constant(8.2f);
  EXPECT_EQ(item->GetMinResourceAmount(), 3);
  EXPECT_EQ(item->GetMaxResourceAmount(), 8);
  // Each bound falls back on its own: with the minimum at 0 the formula's 2 returns, while the
  // maximum stays at 8 from the item's own 8.2.
  item->resourceAmount.min = NumericReference::Constant(0.0f);
  EXPECT_EQ(item->GetMinResourceAmount(), 2) << "a range minimum of 0 counts as not set";
  EXPECT_EQ(item->GetMaxResourceAmount(), 8);
}

struct OverrideCase {
  const char* name;
  LevelName level;
  TagList::Tag ownTag;  // besides the location's tag
  int expectedMin, expectedMax;
};

class ItemSpawnerOverrideTest : public ItemSpawnerTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(ItemSpawnerOverrideTest, TakesTheLocationRangeForItsParentsTags) {
  const OverrideCase& c = GetParam();
  // Replaces the fixture's tags on the parent, not on the spawner itself. The item's own range
  // stays unset, so a case without an override ends at the formulas' 2 and 5.
  container->values.tags = {kForest, c.ownTag};
  PlayIn(c.level);
  item->ApplyLocationOverrides(&formulas);
  EXPECT_EQ(item->GetMinResourceAmount(), c.expectedMin);
  EXPECT_EQ(item->GetMaxResourceAmount(), c.expectedMax);
}

// Only the first case meets both conditions, giving 10 and 12.5 floored to 12. The second has the
// right level but no entry for kRock; the third has matching tags but the wrong level. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Overrides, ItemSpawnerOverrideTest,
                         ::testing::Values(OverrideCase{"MatchingTagsInTheLocation", LevelName::Forest, kTree, 10, 12},
                                           OverrideCase{"NoRangeForTheTags", LevelName::Forest, kRock, 2, 5},
                                           OverrideCase{"AnotherLocation", LevelName::Hub, kTree, 2, 5}),
                         [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

TEST_F(ItemSpawnerTest, SpawnItemThrowsItsCountOfPickupsSummingToTheGivenAmount) {
  CreatePools(3);
  auto* visual = Engine::GameObject::Create("GoldVisual");
  visual->SetActive(false);
  item->pickup = pickupTemplate;
  item->spawner = &spawner;
  item->pickupSpawnCount = IntReference(UseChoice::MemoryVariable, 3);
  // With a single variant there is no choice to make, so each pickup can be checked against this
  // one object.
  item->visualVariants = {visual};
  // The parent is activated only after the pools and the item's fields are in place, so the
  // spawner does not start half wired.
  item->gameObject()->transform()->parent()->gameObject()->SetActive(true);
  world().Step(kFrame);
  // 7 does not divide evenly by 3, so plain integer division would hand out 2 each and lose 1; the
  // total below would catch that.
  item->SpawnItem(7);
  world().StepFrames(2);
  ASSERT_EQ(livePickups.Count(), 3);
  int total = 0;
  for (const auto& id : livePickups.Items()) {
    const auto* pickup = id.Transform()->gameObject()->GetComponent<Pickup>();
    total += pickup->GetAmount();
    EXPECT_EQ(pickup->GetVisual(), visual);
  }
  EXPECT_EQ(total, 7);
}

}  // namespace
