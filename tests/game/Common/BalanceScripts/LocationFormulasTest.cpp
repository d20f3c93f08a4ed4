/*
 * Looks up how much of a resource an object yields in a location. The world level becomes a key,
 * the nearest configured level at or below that key is picked, and the first entry whose tags are
 * all present on the object supplies the minimum and maximum. Init has to run after the levels are
 * filled in, because it builds the data that this search uses. The world level and the current
 * level come from static callbacks, which the tests install and clear again. The closing tests
 * cover the registry that indexes locations by level name, built by hand and loaded from JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "tests/support/TempContent.h"

namespace {
using namespace Common::BalanceScripts;
using Common::ConstantsAndEnums::LevelName;
using Common::CustomTags::TagList;
using Common::DataStructures::NumberVariables::NumericReference;

// Location (0): Forest 0, Mountains 1. Source (1): TreeSmall 0, TreeBig 1, Villager 9.
const TagList::Tag kForest{0, 0};
const TagList::Tag kMountains{0, 1};
const TagList::Tag kTreeSmall{1, 0};
const TagList::Tag kTreeBig{1, 1};
const TagList::Tag kVillager{1, 9};

TagList Tags(std::vector<TagList::Tag> tags) {
  return TagList{std::move(tags)};
}

// Both bounds are constants, so reading a range needs no formula or asset.
ResourceAmount Range(float min, float max) {
  return ResourceAmount{NumericReference::Constant(min), NumericReference::Constant(max)};
}

LocationLevelEntry Level(int level, std::vector<ResourceAmountOverride> resources) {
  LocationLevelEntry entry;
  entry.level = level;
  entry.formulas.resources = std::move(resources);
  return entry;
}

// Provides a forest configured at levels 1, 5 and 10. The gaps between them let the tests see a
// key fall back to a lower level, and the entries cover a repeated list, a list of two tags and an
// empty one.
class LocationFormulasTest : public ::testing::Test {
protected:
  void SetUp() override {
    forest.SetName("ForestFormulas");
    forest.levelTag = kForest;
    forest.levelName = LevelName::Forest;
    forest.levels = {
        Level(1, {{Tags({kTreeSmall}), Range(3, 5)}, {Tags({kTreeBig}), Range(10, 14)}}),
        Level(5, {{Tags({kTreeSmall}), Range(8, 11)},
                  {Tags({kTreeSmall}), Range(99, 99)},  // the same list again: ignored
                  {Tags({kVillager, kForest}), Range(1, 2)}}),
        Level(10, {{Tags({}), Range(20, 30)}}),  // an empty list matches any object of the location
    };
    // Must follow the assignment of the levels: it derives levelValues and the per-level formula
    // lists from them.
    forest.Init();
    // The callback reads worldLevel at the time of each call, so a test can change the field
    // without installing the source again. It also records which level was asked for.
    LocationFormulas::SetWorldLevelSource([this](LevelName level) {
      asked = level;
      return worldLevel;
    });
  }
  // The source is static and its lambda holds a pointer to this fixture, so leaving it installed
  // would let a later test call into a destroyed object.
  void TearDown() override { LocationFormulas::SetWorldLevelSource(nullptr); }

  LocationFormulas forest;
  int worldLevel = 0;
  // Starts at a value other than Forest, so a test can tell that the source was really called with
  // the location's own level name.
  LevelName asked = LevelName::None;
};

// Pairs a key with the level it should resolve to; -1 means that no configured level is low
// enough.
struct MatchCase {
  int key;
  int level;
};

class GetMatchingLevelTest : public LocationFormulasTest, public ::testing::WithParamInterface<MatchCase> {};

// Checks each key by two routes, passed in directly and derived from the world level. For key 7
// the world level is set to 6, and both routes must give level 5.
TEST_P(GetMatchingLevelTest, PicksTheNearestConfiguredLevelAtOrBelowTheKey) {
  EXPECT_EQ(forest.GetMatchingLevel(GetParam().key), GetParam().level);
  worldLevel = GetParam().key - 1;  // world levels count from 0, keys from 1
  EXPECT_EQ(forest.GetMatchingLevel(), GetParam().level);
  EXPECT_EQ(asked, LevelName::Forest);
}

// The keys lie on and around each configured level: 0 is below the lowest and gives -1, 4 still
// belongs to 1, 5 starts the next level, 9 stays on 5, and anything from 10 up, even 1000, stays
// on 10.
INSTANTIATE_TEST_SUITE_P(Boundaries, GetMatchingLevelTest,
                         ::testing::Values(MatchCase{-3, -1}, MatchCase{0, -1}, MatchCase{1, 1}, MatchCase{2, 1},
                                           MatchCase{4, 1}, MatchCase{5, 5}, MatchCase{6, 5}, MatchCase{7, 5},
                                           MatchCase{9, 5}, MatchCase{10, 10}, MatchCase{11, 10}, MatchCase{12, 10},
                                           MatchCase{1000, 10}));

TEST_F(LocationFormulasTest, LevelValuesKeepTheConfiguredOrder) {
  EXPECT_EQ(forest.levelValues, (std::vector<int>{1, 5, 10}));
  LocationFormulas none;
  none.Init();
  EXPECT_EQ(none.GetMatchingLevel(3), -1);
  // Before Init only an exact key is known.
  LocationFormulas uninitialised;
  // Falling back to a lower level needs the values that Init collects. Without them key 3 cannot
  // reach level 2, although asking for 2 itself works.
  uninitialised.levels = {Level(2, {})};
  EXPECT_EQ(uninitialised.GetMatchingLevel(2), 2);
  EXPECT_EQ(uninitialised.GetMatchingLevel(3), -1);
}

TEST_F(LocationFormulasTest, TheFirstRangeOfEachDistinctTagListIsKept) {
  const LocationLevelFormulaWrapper* five = forest.FindLevel(5);
  ASSERT_NE(five, nullptr);
  // Level 5 is configured with three entries, but two of them have the same tag list. The later
  // one, 99 to 99, is dropped, so the minimum stays 8.
  ASSERT_EQ(five->locationLevelFormulas.size(), 2u);
  EXPECT_FLOAT_EQ(five->locationLevelFormulas[0].second.min.Value(), 8.0f);
  // Init again rebuilds rather than appends.
  forest.Init();
  EXPECT_EQ(forest.FindLevel(5)->locationLevelFormulas.size(), 2u);
  EXPECT_EQ(forest.levelValues.size(), 3u);
}

TEST_F(LocationFormulasTest, ResourceAmountTakesTheFirstContainedEntryOfTheMatchingLevel) {
  // The -1 bounds occur nowhere in the configuration, so they show whether a call wrote to the
  // output.
  ResourceAmount amount = Range(-1, -1);
  worldLevel = 0;  // key 1
  // The TreeSmall entry comes first at level 1 but is not contained in the object's tags, so the
  // search moves on to TreeBig with 10 to 14.
  ASSERT_TRUE(forest.ResourceAmount(Tags({kForest, kTreeBig}), amount));
  EXPECT_FLOAT_EQ(amount.min.Value(), 10.0f);
  EXPECT_FLOAT_EQ(amount.max.Value(), 14.0f);

  worldLevel = 6;  // key 7 -> level 5
  ASSERT_TRUE(forest.ResourceAmount(Tags({kTreeSmall, kForest}), amount));
  EXPECT_FLOAT_EQ(amount.max.Value(), 11.0f);
  // The entry asks for Villager and Forest. The object has both, in another order and with
  // Mountains besides, and extra tags do not prevent a match.
  ASSERT_TRUE(forest.ResourceAmount(Tags({kMountains, kForest, kVillager}), amount));
  EXPECT_FLOAT_EQ(amount.max.Value(), 2.0f);

  worldLevel = 20;  // level 10: the empty list matches any forest object
  ASSERT_TRUE(forest.ResourceAmount(Tags({kForest, kTreeBig}), amount));
  EXPECT_FLOAT_EQ(amount.min.Value(), 20.0f);
}

TEST_F(LocationFormulasTest, ResourceAmountFailsWithoutTheLocationTagALevelOrAnEntry) {
  ResourceAmount amount = Range(-1, -1);
  worldLevel = 0;
  // TreeBig has an entry at level 1, but the object lacks the forest's own location tag, which is
  // required whatever the entries say.
  EXPECT_FALSE(forest.ResourceAmount(Tags({kMountains, kTreeBig}), amount));
  EXPECT_FALSE(forest.ResourceAmount(Tags({kForest, kVillager}), amount));  // no entry at level 1
  worldLevel = -5;                                                          // key -4: below every level
  EXPECT_FALSE(forest.ResourceAmount(Tags({kForest, kTreeBig}), amount));
  EXPECT_FLOAT_EQ(amount.min.Value(), -1.0f);  // left alone
}

TEST_F(LocationFormulasTest, WithoutWorldLevelsItLogsAndCountsLevelZero) {
  LocationFormulas::SetWorldLevelSource(nullptr);
  Engine::LogCapture log;
  // A missing source counts as world level 0, which is key 1 and so matches the first configured
  // level.
  EXPECT_EQ(forest.GetMatchingLevel(), 1);
  EXPECT_EQ(log.CountContaining("need the world levels"), 1);
}

TEST(GlobalLocationFormulasTest, IndexesLocationsByLevelAndFollowsTheCurrentLevel) {
  LocationFormulas forest;
  forest.levelName = LevelName::Forest;
  forest.levels = {Level(1, {}), Level(4, {})};
  LocationFormulas mountains;
  mountains.levelName = LevelName::Mountains;
  LocationFormulas secondForest;
  secondForest.SetName("SecondForest");
  secondForest.levelName = LevelName::Forest;

  GlobalLocationFormulas global;
  global.locations = {Engine::Ref<LocationFormulas>(&forest), Engine::Ref<LocationFormulas>(&mountains),
                      Engine::Ref<LocationFormulas>(&secondForest)};
  Engine::LogCapture log;
  // Initialises the listed locations and builds the index by level name. Three locations give two
  // index entries because two of them claim Forest.
  global.Init();
  EXPECT_EQ(forest.levelValues, (std::vector<int>{1, 4}));  // each location initialised
  EXPECT_EQ(global.Locations().size(), 2u);
  EXPECT_EQ(global.Locations().at(LevelName::Forest).Get(), &forest);  // the first one wins
  EXPECT_EQ(log.Count("GlobalLocationFormulas lists level Forest twice; 'SecondForest' is ignored."), 1);

  LevelName current = LevelName::Hub;
  // The lambda captures the local variable by reference, so assigning to it below changes the
  // current level without a new source. The source has to be cleared before that variable goes out
  // of scope.
  GlobalLocationFormulas::SetCurrentLevelSource([&] { return current; });
  // No location is registered for Hub, so there are no overrides and the lookup gives null instead
  // of some default location.
  EXPECT_FALSE(global.OverridesAvailable());
  EXPECT_EQ(global.GetCurrentLocationFormulas(), nullptr);
  current = LevelName::Mountains;
  EXPECT_TRUE(global.OverridesAvailable());
  EXPECT_EQ(global.GetCurrentLocationFormulas(), &mountains);
  GlobalLocationFormulas::SetCurrentLevelSource(nullptr);
  // By default the current level is the level loading state's, none before the first load.
  EXPECT_EQ(GlobalLocationFormulas::CurrentLevel(), LevelName::None);
}

TEST(GlobalLocationFormulasTest, IsTheGlobalConfigurationAssetLoadedFromContent) {
  TestSupport::TempContent content;
  auto write = [&](const std::string& file, const std::string& text) { content.Write(file, text); };
  write("GlobalConfigs/GlobalLocationFormulas.json",
        R"({ "$type": "GlobalLocationFormulas", "locations": [ {"$ref": "Data/Balance/ForestFormulas"} ] })");
  write("Data/Balance/ForestFormulas.json", R"({ "$type": "LocationFormulas",
    "levelTag": { "type": 0, "subtype": 0 }, "levelName": "Forest",
    "levels": [
      { "level": 1, "formulas": { "resources": [
          { "tags": { "tags": [ { "type": 1, "subtype": 0 } ] },
            "resourceAmount": { "min": { "constantValue": 3 }, "max": { "constantValue": 5 } } } ] } },
      { "level": 10, "formulas": { "resources": [] } },
      { "level": 2, "formulas": { "resources": [] } } ] })");
  {
    Engine::AssetDatabase db(content.root());
    db.MakeCurrent();
    // Instance comes after MakeCurrent because it takes the configuration from the current
    // database.
    GlobalLocationFormulas* global = GlobalLocationFormulas::Instance();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(db.Errors().empty()) << (db.Errors().empty() ? "" : db.Errors().front().message);
    // The forest gets its level values through this call; the test never initialises it directly.
    global->Init();
    LocationFormulas* forest = global->Locations().at(LevelName::Forest).Get();
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->levelValues, (std::vector<int>{1, 10, 2}));  // as configured, not sorted
    LocationFormulas::SetWorldLevelSource([](LevelName) { return 0; });
    ResourceAmount amount;
    // World level 0 is key 1, whose TreeSmall entry gives 3 to 5. That entry does not list the
    // forest tag, yet the object needs it to pass the location check.
    ASSERT_TRUE(forest->ResourceAmount(Tags({kForest, kTreeSmall}), amount));
    EXPECT_FLOAT_EQ(amount.max.Value(), 5.0f);
    LocationFormulas::SetWorldLevelSource(nullptr);
  }
}

}  // namespace
