// The save service: the exact saved text of each record, what reading forgives and what it
// refuses, the legacy resource migration, unreadable records, and a round trip through the real
// SQLite save.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Common/DataExtensions.h"
#include "game/Infrastructure/PlayerProgress/PermanentTimer.h"
#include "game/Infrastructure/PlayerProgress/PlayerResources.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/PlayerProgress/Settings.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "tests/engine/Store/StoreTestSupport.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Common::ConstantsAndEnums::Enums::BuildingType;
using Gameplay::Gathering::Resources;
using Gameplay::Shop::UpgradeLevels;
using Gameplay::Tutorial::WorldTriggers;
using Infrastructure::PlayerProgress::ILoadSaveSerice;
using Infrastructure::PlayerProgress::ISaveLoadService;
using Infrastructure::PlayerProgress::PermanentTimer;
using Infrastructure::PlayerProgress::PermanentTimers;
using Infrastructure::PlayerProgress::PlayerResources;
using Infrastructure::PlayerProgress::SaveLoadService;
using PlayerProgressTest::MemoryStoreTest;
using Amounts = std::array<std::int32_t, 6>;

// The flags in the order the saved form lists them.
struct Flag {
  // Checks the service that keeps four records as JSON text in the preferences store: resources,
  // world flags, upgrade levels and permanent timers. Most tests work from both ends, saving
  // through the service and reading the raw text from the store, or planting a text and loading
  // it. A load goes from the stored text through the decoder to a record; when the text cannot be
  // used it is copied to the key plus ".corrupt", an error is logged and defaults take its place.
  // Resources have one more step, since an older record under another key is converted when the
  // current one is absent. The last tests repeat this on a database file.
  const char* name;
  // A pointer to member lets a loop set the flag of a row without knowing its name, as in
  // triggers.*member = true.
  bool WorldTriggers::*member;
};
// The order of the rows is part of the test: saved members are compared with this table position
// by position. A new flag needs a row at the place where the saved form lists it, and the expected
// count in the test has to grow with it.
const std::vector<Flag> kFlags = {
    {"isFirstWeaponObtained", &WorldTriggers::isFirstWeaponObtained},
    {"isFirstPickaxeObtained", &WorldTriggers::isFirstPickaxeObtained},
    {"isFakeForestClear", &WorldTriggers::isFakeForestClear},
    {"isFakeBattleZoneClear", &WorldTriggers::isFakeBattleZoneClear},
    {"isDinoEggForestSpawned", &WorldTriggers::isDinoEggForestSpawned},
    {"isDinoEggForestTaken", &WorldTriggers::isDinoEggForestTaken},
    {"isDinoEggBattleZoneTaken", &WorldTriggers::isDinoEggBattleZoneTaken},
    {"isBlockageForestClean", &WorldTriggers::isBlockageForestClean},
    {"isBlockageBattleZoneClean", &WorldTriggers::isBlockageBattleZoneClean},
    {"isBlockageDinoFarmClean", &WorldTriggers::isBlockageDinoFarmClean},
    {"isBlockageRaftClean", &WorldTriggers::isBlockageRaftClean},
    {"isBlacksmithConstructionUnlocked", &WorldTriggers::isBlacksmithConstructionUnlocked},
    {"isHospitalConstructionUnlocked", &WorldTriggers::isHospitalConstructionUnlocked},
    {"isMarketConstructionUnlocked", &WorldTriggers::isMarketConstructionUnlocked},
    {"isDinoFarmConstructionUnlocked", &WorldTriggers::isDinoFarmConstructionUnlocked},
    {"isRaftConstructionUnlocked", &WorldTriggers::isRaftConstructionUnlocked},
    {"isBlockageBattleZoneUnlocked", &WorldTriggers::isBlockageBattleZoneUnlocked},
    {"isBlockageForestZoneUnlocked", &WorldTriggers::isBlockageForestZoneUnlocked},
    {"isDinoFarmConstructed", &WorldTriggers::isDinoFarmConstructed},
    {"isRaftConstructed", &WorldTriggers::isRaftConstructed},
    {"isTutorialDone", &WorldTriggers::isTutorialDone},
    {"isMarketConstructed", &WorldTriggers::isMarketConstructed},
    {"isHospitalConstructed", &WorldTriggers::isHospitalConstructed},
    {"isBlacksmithConstructed", &WorldTriggers::isBlacksmithConstructed},
    {"isHomeConstructed", &WorldTriggers::isHomeConstructed},
    {"isBlockageForestTotemRuinsClean", &WorldTriggers::isBlockageForestTotemRuinsClean},
    {"isBlockageBattleZoneTotemRuinsClean", &WorldTriggers::isBlockageBattleZoneTotemRuinsClean},
    {"isForestTutorialEntered", &WorldTriggers::isForestTutorialEntered},
    {"isHospitalFirstFreeUpgradeBought", &WorldTriggers::isHospitalFirstFreeUpgradeBought},
    {"isHubToTutorialForestTransitionVisited", &WorldTriggers::isHubToTutorialForestTransitionVisited},
    {"isTutorialForestToHubTransitionVisited", &WorldTriggers::isTutorialForestToHubTransitionVisited},
    {"isAutoGatheringTutorShown", &WorldTriggers::isAutoGatheringTutorShown},
    {"isForestTotemFreeOfferUsed", &WorldTriggers::isForestTotemFreeOfferUsed},
    {"isBattleZoneTotemFreeOfferUsed", &WorldTriggers::isBattleZoneTotemFreeOfferUsed},
    {"isRampageFreeOfferUsed", &WorldTriggers::isRampageFreeOfferUsed},
    {"isRaftTravelToTRexIslandFreeOfferUsed", &WorldTriggers::isRaftTravelToTRexIslandFreeOfferUsed},
    {"isHealthUpFreeOfferUsed", &WorldTriggers::isHealthUpFreeOfferUsed},
    {"isHealthUpFreeOfferPicked", &WorldTriggers::isHealthUpFreeOfferPicked},
    {"isSpeedUpFreeOfferUsed", &WorldTriggers::isSpeedUpFreeOfferUsed},
};

Resources MakeResources(Amounts amounts) {
  Resources resources;
  resources.values = amounts;
  return resources;
}

// The values 1 to 14 are all different, so two members swapped in saving or loading give a visible
// mismatch. Equal values would hide it.
UpgradeLevels CountingLevels() {
  UpgradeLevels levels;
  levels.PlayerMaxHp = 1;
  levels.PlayerWeaponStrength = 2;
  levels.PlayerWeaponSpeed = 3;
  levels.Forest = 4;
  levels.Mountains = 5;
  levels.BattleZone = 6;
  levels.TRex = 7;
  levels.Obelisk = 8;
  levels.Raft = 9;
  levels.Home = 10;
  levels.DinoFarm_Triceratops = 11;
  levels.DinoFarm_TRex = 12;
  levels.DinoFarm_Pteranodon = 13;
  levels.DinoFarm_X = 14;
  return levels;
}

// The four values cover the edges of an unsigned 64-bit number. 638412345678901234 is above 2^53,
// so passing it through a double would lose digits; the third is the largest value,
// 18446744073709551615, which a signed number cannot hold; 0 and 1 are the small end.
PermanentTimers SomeTimers() {
  PermanentTimers timers;
  timers.farmFeed0StartTime = 638412345678901234ull;
  timers.farmFeed1StartTime = 0;
  timers.farmFeed2StartTime = std::numeric_limits<std::uint64_t>::max();
  timers.farmFeed3StartTime = 1;
  return timers;
}

class SaveLoadServiceTest : public MemoryStoreTest {
protected:
  // Built before SetUp installs the store, so it cannot hold on to a store from its construction
  // and has to find the current one when a record is loaded or saved.
  SaveLoadService service;
};

// ---- Saved form ---------------------------------------------------------------------------

struct SavedFormCase {
  const char* record;
  // Each record type has its own save method, so the row carries the call and the loop stays the
  // same for all four.
  std::function<void(SaveLoadService&)> save;
  const char* key;
  const char* text;
};

TEST_F(SaveLoadServiceTest, EachRecordIsSavedAsIndentedJsonUnderItsKey) {
  // The texts are compared as whole strings, so four-space indentation, member order and the
  // absence of a final line break are all fixed here. Loading does not depend on the layout, but
  // any change to it would change what is stored.
  const std::vector<SavedFormCase> cases = {
      {"Resources",
       [](SaveLoadService& s) {
         // Saving writes a negative amount as it stands; it is loading that refuses it. The
         // largest 32-bit value is included to show that it is written in full.
         s.SaveResources(MakeResources({7, 0, -3, 12, 2147483647, 5}));
       },
       "PlayerResourcesNew",
       R"({
    "values": [
        7,
        0,
        -3,
        12,
        2147483647,
        5
    ]
})"},
      {"UpgradeLevels", [](SaveLoadService& s) { s.SaveUpgradeLevels(CountingLevels()); }, "UpgradeLevels",
       R"({
    "PlayerMaxHp": 1,
    "PlayerWeaponStrength": 2,
    "PlayerWeaponSpeed": 3,
    "Forest": 4,
    "Mountains": 5,
    "BattleZone": 6,
    "TRex": 7,
    "Obelisk": 8,
    "Raft": 9,
    "Home": 10,
    "DinoFarm_Triceratops": 11,
    "DinoFarm_TRex": 12,
    "DinoFarm_Pteranodon": 13,
    "DinoFarm_X": 14
})"},
      {"PermanentTimers", [](SaveLoadService& s) { s.SavePermanentTimers(SomeTimers()); }, "PermanentTimers",
       R"({
    "farmFeed0StartTime": 638412345678901234,
    "farmFeed1StartTime": 0,
    "farmFeed2StartTime": 18446744073709551615,
    "farmFeed3StartTime": 1
})"},
      {"WorldTriggers",
       [](SaveLoadService& s) {
         // The first flag, one from the middle and the last are set, so a shift by one place in
         // the list would show in the text.
         WorldTriggers triggers;
         triggers.isFirstWeaponObtained = true;
         triggers.isTutorialDone = true;
         triggers.isSpeedUpFreeOfferUsed = true;
         s.SaveWorldTriggers(triggers);
       },
       "WorldTriggers",
       R"({
    "isFirstWeaponObtained": true,
    "isFirstPickaxeObtained": false,
    "isFakeForestClear": false,
    "isFakeBattleZoneClear": false,
    "isDinoEggForestSpawned": false,
    "isDinoEggForestTaken": false,
    "isDinoEggBattleZoneTaken": false,
    "isBlockageForestClean": false,
    "isBlockageBattleZoneClean": false,
    "isBlockageDinoFarmClean": false,
    "isBlockageRaftClean": false,
    "isBlacksmithConstructionUnlocked": false,
    "isHospitalConstructionUnlocked": false,
    "isMarketConstructionUnlocked": false,
    "isDinoFarmConstructionUnlocked": false,
    "isRaftConstructionUnlocked": false,
    "isBlockageBattleZoneUnlocked": false,
    "isBlockageForestZoneUnlocked": false,
    "isDinoFarmConstructed": false,
    "isRaftConstructed": false,
    "isTutorialDone": true,
    "isMarketConstructed": false,
    "isHospitalConstructed": false,
    "isBlacksmithConstructed": false,
    "isHomeConstructed": false,
    "isBlockageForestTotemRuinsClean": false,
    "isBlockageBattleZoneTotemRuinsClean": false,
    "isForestTutorialEntered": false,
    "isHospitalFirstFreeUpgradeBought": false,
    "isHubToTutorialForestTransitionVisited": false,
    "isTutorialForestToHubTransitionVisited": false,
    "isAutoGatheringTutorShown": false,
    "isForestTotemFreeOfferUsed": false,
    "isBattleZoneTotemFreeOfferUsed": false,
    "isRampageFreeOfferUsed": false,
    "isRaftTravelToTRexIslandFreeOfferUsed": false,
    "isHealthUpFreeOfferUsed": false,
    "isHealthUpFreeOfferPicked": false,
    "isSpeedUpFreeOfferUsed": true
})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    c.save(service);
    EXPECT_EQ(store.GetString(c.key), c.text);
  }
}

// A name bound to the wrong member would still give a plausible text; setting one flag at a
// time shows each name carries its own flag, at its own position.
TEST_F(SaveLoadServiceTest, EveryWorldFlagIsSavedUnderItsOwnNameAndReadBack) {
  // Stops here if the table and the expected number of flags disagree; the loops below index the
  // table by position.
  ASSERT_EQ(kFlags.size(), 39u);
  for (std::size_t i = 0; i < kFlags.size(); ++i) {
    SCOPED_TRACE(kFlags[i].name);
    WorldTriggers triggers;
    triggers.*kFlags[i].member = true;
    service.SaveWorldTriggers(triggers);

    // ordered_json keeps the members in the order of the text. The plain json type sorts them by
    // name, and the position check below would then say nothing about the saved order.
    const auto saved = nlohmann::ordered_json::parse(store.GetString("WorldTriggers"));
    ASSERT_EQ(saved.size(), kFlags.size());
    std::size_t position = 0;
    for (const auto& [name, value] : saved.items()) {
      EXPECT_EQ(name, kFlags[position].name);
      // Exactly one value may be true. For i = 2, for example, only isFakeForestClear is, and a
      // second true value or a misplaced one fails under its own name.
      EXPECT_EQ(value, position == i) << name;
      ++position;
    }
    EXPECT_EQ(service.LoadWorldTriggers(), triggers);
  }
}

// (A stored negative amount reads as a damaged record: see below.)
TEST_F(SaveLoadServiceTest, EveryRecordReadsBackAsSaved) {
  // A zero among the amounts and the largest 32-bit value are included, since both must come back
  // as real amounts.
  const Resources resources = MakeResources({1, 0, 3, std::numeric_limits<std::int32_t>::max(), 5, 6});
  WorldTriggers triggers;
  triggers.isHomeConstructed = true;
  triggers.isRampageFreeOfferUsed = true;

  // All four records are saved before the first one is loaded, so a save that wrote under another
  // record's key would be noticed.
  service.SaveResources(resources);
  service.SaveWorldTriggers(triggers);
  service.SaveUpgradeLevels(CountingLevels());
  service.SavePermanentTimers(SomeTimers());

  EXPECT_EQ(service.LoadResources().values, resources.values);
  EXPECT_EQ(service.LoadWorldTriggers(), triggers);
  EXPECT_EQ(service.LoadUpgradeLevels(), CountingLevels());
  EXPECT_EQ(service.LoadPermanentTimers(), SomeTimers());
}

// Nothing is cached: a load sees what the store holds now, and a save replaces the whole text.
TEST_F(SaveLoadServiceTest, LoadsReadTheStoreEveryTime) {
  service.SaveUpgradeLevels(CountingLevels());
  // Written past the service. If it remembered its last save, Forest would come back as 4 and the
  // other levels as their counting values, instead of 40 and the defaults.
  store.SetString("UpgradeLevels", R"({"Forest": 40})");
  UpgradeLevels expected;
  expected.Forest = 40;
  EXPECT_EQ(service.LoadUpgradeLevels(), expected);
}

// ---- New game, absent and unknown members ---------------------------------------------------

TEST_F(SaveLoadServiceTest, NewGameLoadsDefaultsAndWritesNothing) {
  EXPECT_EQ(service.LoadResources().values, (Amounts{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(service.LoadWorldTriggers(), WorldTriggers{});
  EXPECT_EQ(service.LoadUpgradeLevels(), UpgradeLevels{});
  EXPECT_EQ(service.LoadPermanentTimers(), PermanentTimers{});
  EXPECT_TRUE(Infrastructure::PlayerProgress::Settings::VibrationEnabled());
  // The legacy key is in the list too: with neither resource record present there is nothing to
  // convert, so loading must not create one.
  for (const char* key : {"PlayerResourcesNew", "PlayerResources", "WorldTriggers", "UpgradeLevels", "PermanentTimers"})
    EXPECT_FALSE(store.HasKey(key)) << key;
}

struct StoredTextCase {
  const char* what;
  const char* key;
  const char* text;
  // The check does its own loading and comparing, because the rows load records of different
  // types.
  std::function<void(SaveLoadService&)> check;
};

TEST_F(SaveLoadServiceTest, AbsentMembersKeepDefaultsAndUnknownMembersAreIgnored) {
  const std::vector<StoredTextCase> cases = {
      {"one level", "UpgradeLevels", R"({"Forest": 3})",
       [](SaveLoadService& s) {
         UpgradeLevels expected;
         expected.Forest = 3;
         EXPECT_EQ(s.LoadUpgradeLevels(), expected);
       }},
      {"unknown members of every kind", "UpgradeLevels",
       R"({"Desert": 9, "Forest": 3, "nested": {"Forest": 8}, "list": [1, "x"], "TRex": 2, "note": null})",
       [](SaveLoadService& s) {
         // The nested object holds a Forest of 8 as well. Only members at the top level count, so
         // 3 has to win, and the list and the null are passed over because their names are
         // unknown.
         UpgradeLevels expected;
         expected.Forest = 3;
         expected.TRex = 2;
         EXPECT_EQ(s.LoadUpgradeLevels(), expected);
       }},
      {"members in another order", "PermanentTimers", R"({"farmFeed3StartTime": 9, "farmFeed0StartTime": 4})",
       [](SaveLoadService& s) {
         PermanentTimers expected;
         expected.farmFeed0StartTime = 4;
         expected.farmFeed3StartTime = 9;
         EXPECT_EQ(s.LoadPermanentTimers(), expected);
       }},
      {"one flag, a name of another case", "WorldTriggers", R"({"isTutorialDone": true, "IsFakeForestClear": true})",
       [](SaveLoadService& s) {
         WorldTriggers expected;
         expected.isTutorialDone = true;
         EXPECT_EQ(s.LoadWorldTriggers(), expected);
       }},
      {"empty object", "PlayerResourcesNew", "{}",
       [](SaveLoadService& s) {
         EXPECT_EQ(s.LoadResources().values, (Amounts{0, 0, 0, 0, 0, 0}));
       }},
      {"compact text", "PlayerResourcesNew", R"({"values":[1,2,3,4,5,6],"multiplier":2})",
       [](SaveLoadService& s) {
         EXPECT_EQ(s.LoadResources().values, (Amounts{1, 2, 3, 4, 5, 6}));
       }},
      {"short amounts", "PlayerResourcesNew", R"({"values": [4, 5]})",
       [](SaveLoadService& s) {
         // Missing amounts are filled with zero: [4, 5] becomes 4, 5, 0, 0, 0, 0. A short list is
         // therefore a readable record and not a damaged one.
         EXPECT_EQ(s.LoadResources().values, (Amounts{4, 5, 0, 0, 0, 0}));
       }},
      {"extra amounts", "PlayerResourcesNew", R"({"values": [1, 2, 3, 4, 5, 6, 7]})",
       [](SaveLoadService& s) {
         // The seventh amount is dropped and the first six keep their places.
         EXPECT_EQ(s.LoadResources().values, (Amounts{1, 2, 3, 4, 5, 6}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    store.SetString(c.key, c.text);
    // Started after the text is planted, so the lines it holds come from the load alone.
    Engine::LogCapture capture;
    c.check(service);
    EXPECT_TRUE(capture.Lines().empty()) << "a readable record logs nothing";
    EXPECT_FALSE(store.HasKey(std::string(c.key) + ".corrupt"));
  }
}

// ---- Legacy resource record -----------------------------------------------------------------

TEST_F(SaveLoadServiceTest, LegacyRecordIsMigratedOnceAndLeftInPlace) {
  // The multiplier of 2.5 is part of the old form only. The amounts below come back as 11 to 16,
  // so it is not applied to them.
  const std::string legacy = Common::DataExtensions::ToJson(PlayerResources(11, 12, 13, 14, 15, 16, 2.5f));
  store.SetString("PlayerResources", legacy);

  // The first load finds no current record, reads the legacy one and writes the converted amounts
  // under the current key. The checks that follow look at both keys to show that the old text was
  // copied and not moved.
  EXPECT_EQ(service.LoadResources().values, (Amounts{11, 12, 13, 14, 15, 16}));
  ASSERT_TRUE(store.HasKey("PlayerResourcesNew"));
  // The converted record must be the same text that a normal save would write, so nothing later
  // can tell where it came from.
  EXPECT_EQ(store.GetString("PlayerResourcesNew"),
            Common::DataExtensions::ToJson(MakeResources({11, 12, 13, 14, 15, 16})));
  EXPECT_EQ(store.GetString("PlayerResources"), legacy);

  // From now on the current record is the truth, whatever the legacy one says.
  service.SaveResources(MakeResources({1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(service.LoadResources().values, (Amounts{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(store.GetString("PlayerResources"), legacy);
}

TEST_F(SaveLoadServiceTest, LegacyRecordIsIgnoredWhenTheCurrentOneExists) {
  store.SetString("PlayerResources", Common::DataExtensions::ToJson(PlayerResources(9, 9, 9, 9, 9, 9, 1.0f)));
  // Once this key exists the nines in the legacy record must not be looked at, even though no load
  // has converted them yet.
  service.SaveResources(MakeResources({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(service.LoadResources().values, (Amounts{1, 2, 3, 4, 5, 6}));
}

TEST_F(SaveLoadServiceTest, LegacyRecordsOfOtherLengthsCopyWhatTheyHave) {
  struct Case {
    const char* text;
    Amounts expected;
  };
  // Amounts are taken by position and the names in "keys" do not decide where they go: the row
  // without keys gives the same six amounts as the first. [7, 8] is filled up with zeros, and of
  // eight amounts the last two are dropped.
  const std::vector<Case> cases = {
      {R"({"keys": ["Wood", "Rock", "Bone", "Skull", "Gem", "DinoEgg"], "values": [1, 2, 3, 4, 5, 6], "multiplier": 1.5})",
       {1, 2, 3, 4, 5, 6}},
      {R"({"keys": ["Wood", "Rock"], "values": [7, 8], "multiplier": 1.0})", {7, 8, 0, 0, 0, 0}},
      {R"({"values": [1, 2, 3, 4, 5, 6, 7, 8]})", {1, 2, 3, 4, 5, 6}},
      {R"({"values": []})", {0, 0, 0, 0, 0, 0}},
      {R"({"multiplier": 3})", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Needed because the load below writes the current record. Left in place, that record would
    // answer the next case and its legacy text would never be read.
    store.DeleteAll();
    store.SetString("PlayerResources", c.text);
    EXPECT_EQ(service.LoadResources().values, c.expected);
    // The current record is written even when the legacy one yields nothing but zeros, so the
    // conversion does not run again at the next load.
    ASSERT_TRUE(store.HasKey("PlayerResourcesNew"));
    EXPECT_EQ(Common::DataExtensions::ToDeserialized<Resources>(store.GetString("PlayerResourcesNew"))->values,
              c.expected);
  }
}

TEST(PlayerResourcesTest, ConstructorNamesTheSixKindsInOrder) {
  const PlayerResources legacy(1, 2, 3, 4, 5, 6, 0.5f);
  // The position in this list gives the meaning of each amount, so Wood is the first and DinoEgg
  // the sixth.
  EXPECT_EQ(legacy.keys, (std::vector<std::string>{"Wood", "Rock", "Bone", "Skull", "Gem", "DinoEgg"}));
  EXPECT_EQ(legacy.values, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(legacy.multiplier, 0.5f);
}

// ---- Unreadable records -------------------------------------------------------------------

TEST_F(SaveLoadServiceTest, UnreadableRecordIsKeptAsideLoggedOnceAndReplacedByDefaults) {
  // Each text is tried on all four records. Unknown members are ignored, so the later objects
  // carry one bad member for each record; otherwise a text would be harmless for three of them.
  // The limits are missed by one: 2147483648 is just above the signed 32-bit range and -2147483649
  // just below it, while -1 does not fit an unsigned start time.
  const std::vector<std::pair<const char*, const char*>> badTexts = {
      {"truncated", R"({"Forest": 3, )"},
      {"not JSON", "Forest=3"},
      {"empty", ""},
      {"trailing text", R"({"Forest": 3} {})"},
      {"an array", "[1, 2, 3]"},
      {"a number", "42"},
      {"a string where a number belongs",
       R"({"Forest": "three", "farmFeed0StartTime": "3", "values": "3", "isTutorialDone": "yes"})"},
      {"a fraction where an integer belongs",
       R"({"Forest": 2.5, "farmFeed0StartTime": 2.5, "values": [2.5], "isTutorialDone": 2.5})"},
      {"null members", R"({"Forest": null, "farmFeed0StartTime": null, "values": null, "isTutorialDone": null})"},
      {"out of range, or a number for a flag",
       R"({"Forest": 2147483648, "farmFeed0StartTime": -1, "values": [1, -2147483649], "isTutorialDone": 1})"},
  };
  struct Record {
    const char* key;
    // Compares inside the row because the records have different types. The test calls it twice,
    // and both calls have to give the defaults.
    std::function<bool(SaveLoadService&)> loadsDefaults;
  };
  const std::vector<Record> records = {
      {"PlayerResourcesNew", [](SaveLoadService& s) { return s.LoadResources().values == Amounts{}; }},
      {"WorldTriggers", [](SaveLoadService& s) { return s.LoadWorldTriggers() == WorldTriggers{}; }},
      {"UpgradeLevels", [](SaveLoadService& s) { return s.LoadUpgradeLevels() == UpgradeLevels{}; }},
      {"PermanentTimers", [](SaveLoadService& s) { return s.LoadPermanentTimers() == PermanentTimers{}; }},
  };
  for (const auto& record : records) {
    for (const auto& [what, text] : badTexts) {
      SCOPED_TRACE(std::string(record.key) + ": " + what);
      store.DeleteAll();
      // An earlier damaged text already sits under the side key. The newer one must replace it, so
      // at most one damaged text is kept for each record.
      store.SetString(std::string(record.key) + ".corrupt", "an older unreadable text");
      store.SetString(record.key, text);
      const std::string line = std::string("Stored record ") + record.key + " could not be read; kept aside as " +
                               record.key + ".corrupt and replaced by defaults";

      Engine::LogCapture capture;
      EXPECT_TRUE(record.loadsDefaults(service));
      EXPECT_EQ(store.GetString(std::string(record.key) + ".corrupt"), text);
      EXPECT_EQ(capture.Count(line), 1);
      // The count above shows that the expected line is there once; this shows that no other line
      // came with it, which also makes the access to the first line valid.
      ASSERT_EQ(capture.Lines().size(), 1u);
      EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);

      // The defaults now stand in the record's place: the next load is quiet.
      EXPECT_TRUE(record.loadsDefaults(service));
      EXPECT_EQ(capture.Lines().size(), 1u);
      EXPECT_EQ(store.GetString(std::string(record.key) + ".corrupt"), text);
    }
  }
}

TEST_F(SaveLoadServiceTest, RecordKeyHoldingAnotherKindOfValueIsUnreadable) {
  // The store keeps kinds of values apart, and an integer under a record's key is not a text that
  // could be parsed.
  store.SetInt("UpgradeLevels", 7);
  Engine::LogCapture capture;
  EXPECT_EQ(service.LoadUpgradeLevels(), UpgradeLevels{});
  EXPECT_EQ(store.GetInt("UpgradeLevels.corrupt"), 7) << "kept as the integer it was";
  EXPECT_EQ(capture.Count("Stored record UpgradeLevels could not be read; kept aside as UpgradeLevels.corrupt and "
                          "replaced by defaults"),
            1);
}

TEST_F(SaveLoadServiceTest, UnreadableLegacyRecordIsKeptAsideAndNotReadAgain) {
  // The first amount is readable and the second is not. The record is refused as a whole, so the
  // result below is six zeros and not 1 followed by zeros.
  const std::string broken = R"({"keys": ["Wood"], "values": [1, "two"]})";
  store.SetString("PlayerResources", broken);

  Engine::LogCapture capture;
  EXPECT_EQ(service.LoadResources().values, (Amounts{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(capture.Count("Stored record PlayerResources could not be read; kept aside as PlayerResources.corrupt "
                          "and replaced by defaults"),
            1);
  EXPECT_EQ(store.GetString("PlayerResources.corrupt"), broken);
  EXPECT_EQ(store.GetString("PlayerResources"), broken) << "the legacy key is never rewritten";
  // The defaults go under the current key. Since that record now exists, the second load below
  // does not reach the broken legacy text again, and no second error is logged.
  EXPECT_EQ(Common::DataExtensions::ToDeserialized<Resources>(store.GetString("PlayerResourcesNew"))->values,
            Amounts{});

  EXPECT_EQ(service.LoadResources().values, Amounts{});
  EXPECT_EQ(capture.Lines().size(), 1u);
}

// An unreadable current record is not answered with the legacy one: that would bring back
// amounts the player has long spent.
TEST_F(SaveLoadServiceTest, UnreadableCurrentResourcesDoNotFallBackToTheLegacyRecord) {
  store.SetString("PlayerResources", Common::DataExtensions::ToJson(PlayerResources(9, 9, 9, 9, 9, 9, 1.0f)));
  // A lone brace is a truncated object. With nines waiting in the legacy record, a fallback would
  // show at once in the amounts.
  store.SetString("PlayerResourcesNew", "{");
  EXPECT_EQ(service.LoadResources().values, Amounts{});
  EXPECT_EQ(store.GetString("PlayerResourcesNew.corrupt"), "{");
}

// ---- Permanent timers ---------------------------------------------------------------------

TEST_F(SaveLoadServiceTest, PermanentTimerReadsTheFieldOfEachDinoFarm) {
  // Four different values, so each building can be traced to its field: 10 to 13 stand in the
  // order of the farmFeed fields 0 to 3.
  service.SavePermanentTimers(PermanentTimers{10, 11, 12, 13});
  const std::vector<std::pair<BuildingType, std::uint64_t>> cases = {
      {BuildingType::DinoFarmTriceratops, 10},
      {BuildingType::DinoFarmTRex, 11},
      {BuildingType::DinoFarmPteranodon, 12},
      {BuildingType::DinoFarmX, 13},
  };
  for (const auto& [type, expected] : cases)
    EXPECT_EQ(PermanentTimer::LoadStartTime(type, service), expected) << Engine::EnumToString(type);
}

TEST_F(SaveLoadServiceTest, SavingOneStartTimeKeepsTheOtherThree) {
  service.SavePermanentTimers(PermanentTimers{10, 11, 12, 13});
  // The four start times share one stored record, so saving one of them has to load the record,
  // change its field and write it all back. Writing a fresh record would reset the other three to
  // zero.
  PermanentTimer::SaveStartTime(BuildingType::DinoFarmTRex, 638400000000000000ull, service);
  EXPECT_EQ(service.LoadPermanentTimers(), (PermanentTimers{10, 638400000000000000ull, 12, 13}));

  // On an empty store the same path starts from the defaults, so a first save needs no existing
  // record.
  store.DeleteAll();
  PermanentTimer::SaveStartTime(BuildingType::DinoFarmX, 5, service);
  EXPECT_EQ(service.LoadPermanentTimers(), (PermanentTimers{0, 0, 0, 5}));
}

TEST_F(SaveLoadServiceTest, BuildingWithoutAFeedingTimerIsAnArgumentError) {
  service.SavePermanentTimers(PermanentTimers{10, 11, 12, 13});
  // The text is remembered so that the end of the test can show that the refused calls wrote
  // nothing, not even the same values in another form.
  const std::string before = store.GetString("PermanentTimers");
  // The last value has no enumerator, so its number appears in the message in place of a name.
  const std::vector<std::pair<BuildingType, std::string>> cases = {
      {BuildingType::Raft01, "Unknown permanent timer type: Raft01"},
      {BuildingType::DinoFarmBlockage, "Unknown permanent timer type: DinoFarmBlockage"},
      {static_cast<BuildingType>(1604), "Unknown permanent timer type: 1604"},
  };
  for (const auto& [type, expected] : cases) {
    // The message is part of what is checked, so the exception is caught here; EXPECT_THROW would
    // look at its type alone.
    try {
      (void)PermanentTimer::LoadStartTime(type, service);
      // Reached only if the call returned, in which case the test must fail instead of passing
      // without a check.
      ADD_FAILURE() << "no error for " << expected;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), expected);
    }
    EXPECT_THROW(PermanentTimer::SaveStartTime(type, 99, service), std::invalid_argument);
  }
  EXPECT_EQ(store.GetString("PermanentTimers"), before);
}

// ---- Registration and the real save ---------------------------------------------------------

TEST(SaveLoadServiceRegistrationTest, BothInterfacesGiveTheSameObject) {
  Infrastructure::Services::ServiceContainer container;
  Infrastructure::Services::ServiceRegistrator registrator(container);
  // One object is registered under both interfaces. Two separate registrations with their own
  // objects would still work one by one, which is why the test compares addresses.
  auto service = std::make_shared<SaveLoadService>();
  registrator.RegisterSingle<ISaveLoadService>(service);
  registrator.RegisterSingle<ILoadSaveSerice>(service);

  ISaveLoadService* writer = container.GetService<ISaveLoadService>();
  ILoadSaveSerice* reader = container.GetService<ILoadSaveSerice>();
  EXPECT_EQ(dynamic_cast<SaveLoadService*>(writer), service.get());
  EXPECT_EQ(dynamic_cast<SaveLoadService*>(reader), service.get());
  // The static cast compiles because the two interfaces are related by inheritance; after it, both
  // pointers must name the same object.
  EXPECT_EQ(static_cast<ILoadSaveSerice*>(writer), reader);
}

TEST(SaveLoadServiceSQLiteTest, RecordsSurviveClosingAndReopeningTheSave) {
  StoreTest::TempFolder folder;
  const auto path = folder / "save.sqlite3";
  // Created before any store is installed and used with both stores below, which works because the
  // service looks up the current store at each call.
  SaveLoadService service;
  WorldTriggers triggers;
  triggers.isFakeForestClear = true;
  triggers.isHealthUpFreeOfferPicked = true;
  {
    // The block ends the life of this store and closes the file, so the second block has to get
    // its records from disk.
    Engine::SQLitePrefsStore save(path);
    Engine::Prefs::SetStore(&save);
    service.SaveResources(MakeResources({100, 200, 300, 4, 5, 6}));
    service.SaveWorldTriggers(triggers);
    service.SaveUpgradeLevels(CountingLevels());
    // This goes through the load and save of the whole timer record on a save that has none yet,
    // so the other three start times are expected as zero below.
    PermanentTimer::SaveStartTime(BuildingType::DinoFarmPteranodon, 638412345678901234ull, service);
    // The installed pointer refers to a local object, so it is taken back before that object is
    // destroyed at the end of the block.
    Engine::Prefs::SetStore(nullptr);
  }
  {
    Engine::SQLitePrefsStore save(path);
    Engine::Prefs::SetStore(&save);
    EXPECT_EQ(service.LoadResources().values, (Amounts{100, 200, 300, 4, 5, 6}));
    EXPECT_EQ(service.LoadWorldTriggers(), triggers);
    EXPECT_EQ(service.LoadUpgradeLevels(), CountingLevels());
    EXPECT_EQ(service.LoadPermanentTimers(), (PermanentTimers{0, 0, 638412345678901234ull, 0}));
    Engine::Prefs::SetStore(nullptr);
  }
}

// A damaged record in the real save, as an editor or a disk fault leaves it: whatever the stored
// value is, the progress is reset to defaults with one error and the original is kept aside
// exactly, kind and bytes.
TEST(SaveLoadServiceSQLiteTest, DamagedRecordIsKeptAsideByteForByteWhateverItsStorageClass) {
  struct Damage {
    const char* what;
    const char* key;
    // Pasted into the INSERT statement as it stands, so it has to be valid SQL for two columns.
    // This allows values that the store's own setters would not write.
    const char* kindAndValue;  // SQL for the stored (kind, value)
    std::function<bool(SaveLoadService&)> loadsDefaults;
  };
  auto noResources = [](SaveLoadService& s) { return s.LoadResources().values == Amounts{}; };
  auto noLevels = [](SaveLoadService& s) { return s.LoadUpgradeLevels() == UpgradeLevels{}; };
  // The rows vary the kind column and the value separately: 42 appears under two kinds, and both
  // have to count as damaged for a text record. In the rows with a negative amount the JSON itself
  // is well formed; one negative number is enough to refuse the record, so the 5 or the 4 beside
  // it is lost as well.
  const std::vector<Damage> cases = {
      {"bytes", "UpgradeLevels", "2, x'7b2246006f72657374223a20337d'", noLevels},
      {"an integer", "UpgradeLevels", "2, 42", noLevels},
      {"an integer stored as one", "UpgradeLevels", "0, 42", noLevels},
      {"a real", "WorldTriggers", "2, 2.5",
       [](SaveLoadService& s) { return s.LoadWorldTriggers() == WorldTriggers{}; }},
      {"null", "PermanentTimers", "2, NULL",
       [](SaveLoadService& s) { return s.LoadPermanentTimers() == PermanentTimers{}; }},
      {"text that is not UTF-8", "PlayerResourcesNew", "2, CAST(x'7bff' AS TEXT)", noResources},
      {"a negative amount", "PlayerResourcesNew", "2, '{\"values\": [-1, 5, 0, 0, 0, 0]}'", noResources},
      {"a negative legacy amount", "PlayerResources",
       "2, '{\"keys\": [], \"values\": [4, 0, 0, 0, 0, -2147483648], \"multiplier\": 1}'", noResources},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreTest::TempFolder folder;
    const auto path = folder / "save.sqlite3";
    // Opens its own connection for each statement and closes it before returning, so nothing is
    // left open between calls. The result is each column followed by a bar: a row of kind 0 whose
    // value is the integer 42 gives "0|integer|3432|", since hex() works on the digits as text.
    auto raw = [&](const std::string& sql) {
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      sqlite3_stmt* statement = nullptr;
      std::string result;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
      // If the statement could not be prepared the pointer is still null, and stepping it returns
      // an error code instead of a row, so the loop ends at once and the result is empty.
      while (sqlite3_step(statement) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          // SQLite returns a null pointer for a NULL column, and a std::string must not be built
          // from one.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
          result += std::string(text ? text : "NULL") + "|";
        }
      sqlite3_finalize(statement);
      sqlite3_close(db);
      return result;
    };
    SaveLoadService service;
    Engine::LogCapture capture;
    {
      // Opened before the first raw statement, because the new file has no prefs table until the
      // store has created it.
      Engine::SQLitePrefsStore save(path);
      raw(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.kindAndValue + ")");
      const std::string stored =
          raw(std::string("SELECT kind, typeof(value), hex(value) FROM prefs WHERE key = '") + c.key + "'");
      // Checked before the store is installed. A failed assertion leaves the test at once, and at
      // this point no pointer to the local store would stay behind.
      ASSERT_FALSE(stored.empty());
      Engine::Prefs::SetStore(&save);
      EXPECT_TRUE(c.loadsDefaults(service));
      // The second load must find the defaults that the first one stored; the total of one log
      // line at the end shows that it did not meet the damage again.
      EXPECT_TRUE(c.loadsDefaults(service));
      Engine::Prefs::SetStore(nullptr);
      // Kind, storage class and bytes of the side copy are compared with those of the original.
      // Reading it through the store's own getters could hide a conversion, for example of an
      // integer to text.
      EXPECT_EQ(
          raw(std::string("SELECT kind, typeof(value), hex(value) FROM prefs WHERE key = '") + c.key + ".corrupt'"),
          stored);
    }
    EXPECT_EQ(capture.Count(std::string("Stored record ") + c.key + " could not be read; kept aside as " + c.key +
                            ".corrupt and replaced by defaults"),
              1);
    // Covers both loads, so neither the raw statements nor the second load may have added a line.
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

}  // namespace

// The resources record has its own writer (it is saved on every pickup); it must write exactly
// what the general record encoder writes.
TEST(ResourcesJsonTest, WritesWhatTheRecordEncoderWrites) {
  // The rows take in zeros, ordinary amounts, negative numbers, numbers of several lengths and
  // both ends of the 32-bit range. The smallest value is written as -2147483647 - 1 because
  // 2147483648 does not fit an int, so negating it would start from a wider type.
  const Gameplay::Gathering::Resources cases[] = {
      Gameplay::Gathering::Resources(0),
      Gameplay::Gathering::Resources(48, 17, 5, 0, 2, 1),
      Gameplay::Gathering::Resources(-3, 2147483647, -2147483647 - 1, 10, 100, 1000),
  };
  for (const auto& record : cases) {
    // The result is turned into a std::string so that the texts are compared. They have to agree
    // in layout too, because the saved text is fixed character by character.
    EXPECT_EQ(std::string(Infrastructure::PlayerProgress::SaveLoadService::ResourcesJson(record)),
              Common::DataExtensions::ToJson(record));
  }
}
