// The world flags: by number and by name, the keyed building and blockage facts with their
// one-time migration from the record's legacy flags, the messages their writes report, the
// location entry counters, and the live record of the tutorial stages across two sessions on the
// SQLite save.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "tests/engine/Store/StoreTestSupport.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::WorldTrigger;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Common::GameEvents::ProgressEvents;
using Gameplay::Tutorial::TutorialStages;
using Gameplay::Tutorial::WorldTriggers;
using WorldTriggersTest = PlayerProgressTest::MemoryStoreTest;

// Checks how world progress is stored and reported. Flags are fields of one record, saved as a
// whole by the tutorial stages, while building facts, blockage facts and level entry counts each
// have an integer key in the preferences store. Changes are announced through static progress
// events, which the tests collect into lists to compare both content and order. Most tests run on
// an in-memory store; the session test puts a SQLite store behind the same global preferences, and
// it must set that store before the stages load and clear it before the store is destroyed.
std::string Reported(std::string_view message) {
  return "TutorialEventMessage: <color=green>" + std::string(message) + "</color>";
}

TEST_F(WorldTriggersTest, FlagsByNumberAndByNameAreTheRecordsFieldsInSavedOrder) {
  WorldTriggers record;
  std::vector<std::pair<WorldTrigger, bool>> changes;
  // The handler writes to changes by reference, so the list is declared ahead of the subscription
  // and outlives it.
  auto sub = ProgressEvents::FlagChanged.Subscribe([&](WorldTrigger f, bool v) { changes.emplace_back(f, v); });

  record.Set(WorldTrigger::isFakeForestClear, true);
  record.Set(WorldTrigger::isFakeForestClear, true);  // no change, nothing raised
  record.Set(WorldTrigger::isSpeedUpFreeOfferUsed, true);
  EXPECT_TRUE(record.isFakeForestClear);
  EXPECT_TRUE(record.isSpeedUpFreeOfferUsed);
  EXPECT_TRUE(record.Get(WorldTrigger::isFakeForestClear));
  EXPECT_FALSE(record.Get(WorldTrigger::isTutorialDone));
  // Three writes but two entries: the repeated one changed nothing. The order of the entries is
  // the order of the writes.
  EXPECT_EQ(changes, (std::vector<std::pair<WorldTrigger, bool>>{{WorldTrigger::isFakeForestClear, true},
                                                                 {WorldTrigger::isSpeedUpFreeOfferUsed, true}}));

  // Every number names the field of the same name.
  const auto all = WorldTriggers::Variables(true);
  // A new flag changes this count, and its position matters too: the loop requires each flag's
  // number to equal its index in the list, starting at 0.
  ASSERT_EQ(all.size(), 39u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto flag = WorldTriggers::FlagByName(all[i]);
    ASSERT_TRUE(flag) << all[i];
    EXPECT_EQ(static_cast<std::size_t>(*flag), i);
    EXPECT_EQ(Engine::EnumToString(*flag), all[i]);
  }
  // Lookup by name is case-sensitive, and an unknown name gives an empty result rather than some
  // default flag.
  EXPECT_FALSE(WorldTriggers::FlagByName("isfakeforestclear"));
  // Designers see 20: flags 1-7, 21 and 28-39.
  const auto shown = WorldTriggers::Variables(false);
  // Counting from one, 7 + 1 + 12 flags make 20. Index 6 is therefore flag 7, index 7 jumps to
  // flag 21 and index 8 to flag 28.
  EXPECT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[6], "isDinoEggBattleZoneTaken");
  EXPECT_EQ(shown[7], "isTutorialDone");
  EXPECT_EQ(shown[8], "isForestTutorialEntered");
}

TEST_F(WorldTriggersTest, AFreshInstallStoresEveryKeyedReadAsZero) {
  WorldTriggers record;
  EXPECT_FALSE(record.IsBuildingUnlocked(BuildingType::BlacksmithHub01));
  EXPECT_FALSE(record.IsBuildingConstructed(BuildingType::Obelisk01));  // no legacy flag at all
  EXPECT_FALSE(record.IsBlockageCleaned(BlockageType::TotemForest));
  // A default of -1 tells a stored 0 from a missing key, so these lines prove that the reads above
  // wrote to the store. The number in the key is the enum value of the building or blockage.
  EXPECT_EQ(store.GetInt("Building Unlocked: 0", -1), 0);
  // The spelling "Contructed" is part of the saved key. Changing it would cut existing saves off
  // from their stored facts.
  EXPECT_EQ(store.GetInt("Building Contructed: 500", -1), 0);
  EXPECT_EQ(store.GetInt("Blockage Cleaned: 2", -1), 0);
}

TEST_F(WorldTriggersTest, AnOldSavesLegacyFlagSeedsTheKeyOnceAndIsNeverReadAgain) {
  struct Case {
    const char* key;
    // A pointer to member lets one loop set a different legacy field for each row; the lambdas
    // capture nothing, so they convert to the plain function pointer below.
    bool WorldTriggers::*legacy;
    bool (*read)(WorldTriggers&);
  };
  // Each row has its own key, so the rows can share one store. The legacy source need not be of
  // the same kind as the fact: the gate's constructed fact is seeded from a blockage flag.
  const Case cases[] = {
      {"Building Contructed: 700", &WorldTriggers::isHomeConstructed,
       [](WorldTriggers& t) { return t.IsBuildingConstructed(BuildingType::MainBuilding); }},
      {"Building Unlocked: 1650", &WorldTriggers::isDinoFarmConstructionUnlocked,
       [](WorldTriggers& t) { return t.IsBuildingUnlocked(BuildingType::DinoFarmBlockage); }},
      {"Building Contructed: 450", &WorldTriggers::isBlockageBattleZoneTotemRuinsClean,
       [](WorldTriggers& t) { return t.IsBuildingConstructed(BuildingType::GateHubToBattleZone); }},
      {"Blockage Cleaned: 7", &WorldTriggers::isBlockageRaftClean,
       [](WorldTriggers& t) { return t.IsBlockageCleaned(BlockageType::Raft); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    WorldTriggers old;
    old.*c.legacy = true;
    // No key exists yet, so this first read takes the legacy flag, true, and stores 1. Later reads
    // find the key and no longer look at the record.
    EXPECT_TRUE(c.read(old));
    EXPECT_EQ(store.GetInt(c.key, -1), 1);
    old.*c.legacy = false;  // the key is the truth from now on
    EXPECT_TRUE(c.read(old));
    store.SetInt(c.key, 2);  // only a stored 1 is true
    EXPECT_FALSE(c.read(old));
  }
}

TEST_F(WorldTriggersTest, AKeyedWriteReportsItsMessageOnceAndOnlyWhenItChangesToTrue) {
  Engine::LogCapture capture;
  WorldTriggers record;
  std::vector<std::pair<BuildingType, bool>> constructed;
  // The event covers both building facts and isConstructed tells them apart; only constructed
  // changes are collected here.
  auto sub = ProgressEvents::BuildingFactChanged.Subscribe([&](BuildingType type, bool isConstructed, bool value) {
    if (isConstructed) constructed.emplace_back(type, value);
  });

  record.SetBuildingConstructed(BuildingType::Raft01, true);
  // The same value again: no second message, and no event either.
  record.SetBuildingConstructed(BuildingType::Raft01, true);
  EXPECT_EQ(capture.Count(Reported("Raft constructed")), 1);
  EXPECT_TRUE(record.IsBuildingConstructed(BuildingType::Raft01));
  // Going back to false raises the event but reports no message.
  record.SetBuildingConstructed(BuildingType::Raft01, false);
  EXPECT_FALSE(record.IsBuildingConstructed(BuildingType::Raft01));
  record.SetBuildingConstructed(BuildingType::Raft01, true);  // the message is reported once per save
  EXPECT_EQ(capture.Count(Reported("Raft constructed")), 1);
  // Four writes gave three events, as the repeated true was no change. The last write is announced
  // here although its message was not reported again, so listeners can't rely on the message and
  // event coming together.
  EXPECT_EQ(constructed,
            (std::vector<std::pair<BuildingType, bool>>{
                {BuildingType::Raft01, true}, {BuildingType::Raft01, false}, {BuildingType::Raft01, true}}));

  record.SetBlockageCleaned(BlockageType::Forest, true);
  record.SetBlockageCleaned(BlockageType::TotemForest, true);
  record.SetBuildingUnlocked(BuildingType::BattleZoneBlockage, true);
  record.SetBuildingUnlocked(BuildingType::MountainsBlockage, true);  // no message for this type
  EXPECT_EQ(capture.Count(Reported("Forest blockage cleared")), 1);
  EXPECT_EQ(capture.Count(Reported("Forest totem ruins restored")), 1);
  EXPECT_EQ(capture.Count(Reported("Battle zone blockage clearing unlocked")), 1);
  EXPECT_TRUE(record.IsBuildingUnlocked(BuildingType::MountainsBlockage));
  // The record itself is not rewritten by keyed writes.
  EXPECT_FALSE(store.HasKey("WorldTriggers"));
}

TEST_F(WorldTriggersTest, EntryCountersGrowOnlyWhenAskedAndNoneIsNeverCounted) {
  std::vector<std::pair<LevelName, int>> entered;
  auto sub = ProgressEvents::LocationEntered.Subscribe([&](LevelName l, int n) { entered.emplace_back(l, n); });
  // Unlike the keyed building reads, reading a counter leaves no key behind.
  EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::Forest, false), 0);
  EXPECT_FALSE(store.HasKey("EnterToLocation_Forest"));
  // Returns the count after adding this entry, so the first visit gives 1.
  EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::Forest, true), 1);
  EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::Forest, true), 2);
  EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::Forest, false), 2);
  EXPECT_EQ(store.GetInt("EnterToLocation_Forest"), 2);
  // None is refused even when counting is asked for: it returns 0, stores no key and raises no
  // event, which is why the list below holds just the two Forest entries.
  EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::None, true), 0);
  EXPECT_FALSE(store.HasKey("EnterToLocation_None"));
  EXPECT_EQ(entered, (std::vector<std::pair<LevelName, int>>{{LevelName::Forest, 1}, {LevelName::Forest, 2}}));
}

TEST(WorldTriggersSQLiteTest, FlagsAndFactsSurviveASecondSessionOnTheSave) {
  // Declared ahead of both sessions, so the folder outlives the stores that keep their file open
  // in it.
  StoreTest::TempFolder folder;
  const auto path = folder / "save.sqlite3";
  Infrastructure::PlayerProgress::SaveLoadService service;
  {
    // Each session has its own block, so the first store is closed before the second opens the
    // same file and the stages start from new objects.
    Engine::SQLitePrefsStore save(path);
    Engine::Prefs::SetStore(&save);
    TutorialStages stages;
    // Init() loads the record from the current store, so SetStore() has to come first.
    stages.Init(&service);
    EXPECT_FALSE(stages.GetFlag(WorldTrigger::isFakeForestClear));
    // The next three lines cover the separate ways into the save: a flag by number, a flag by
    // name, and a keyed fact that bypasses the record.
    stages.SetFlag(WorldTrigger::isFakeForestClear, true);
    stages.SetWorldTriggerVar("isForestTutorialEntered");
    stages.Triggers().SetBuildingUnlocked(BuildingType::MainBuilding, true);
    EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::ForestTutorial, true), 1);
    // Prefs holds only a pointer to the local store, so it must be cleared before the block ends
    // and the store is destroyed.
    Engine::Prefs::SetStore(nullptr);
  }
  {
    Engine::SQLitePrefsStore save(path);
    Engine::Prefs::SetStore(&save);
    TutorialStages stages;
    stages.Init(&service);
    EXPECT_TRUE(stages.GetFlag(WorldTrigger::isFakeForestClear));
    EXPECT_TRUE(stages.Triggers().isForestTutorialEntered);
    // A flag nobody set stays false, so the second session did not simply read everything as true.
    EXPECT_FALSE(stages.GetFlag(WorldTrigger::isTutorialDone));
    EXPECT_TRUE(stages.Triggers().IsBuildingUnlocked(BuildingType::MainBuilding));
    // Asking without counting keeps the stored 1; passing true here would make it 2.
    EXPECT_EQ(WorldTriggers::LevelEnterTimes(LevelName::ForestTutorial, false), 1);
    Engine::Prefs::SetStore(nullptr);
  }
}

TEST_F(WorldTriggersTest, AnUnreadableRecordStartsTheTutorialStagesFromANewRecord) {
  Engine::LogCapture capture;
  // The JSON breaks off in the middle of a value. It is stored before Init(), which is where the
  // record gets read.
  store.SetString("WorldTriggers", "{\"isFakeForestClear\": tru");
  Infrastructure::PlayerProgress::SaveLoadService service;
  TutorialStages stages;
  stages.Init(&service);
  // Nothing is taken over from the broken text, not even the flag it names.
  EXPECT_EQ(stages.Triggers(), WorldTriggers{});
  // The unreadable text is kept under a second key, so the save that follows on the main key does
  // not destroy it.
  EXPECT_EQ(store.GetString("WorldTriggers.corrupt"), "{\"isFakeForestClear\": tru");
  EXPECT_EQ(capture.CountContaining("Stored record WorldTriggers could not be read"), 1);
  stages.SetFlag(WorldTrigger::isTutorialDone, true);  // and goes on saving
  // Loads through the service again rather than asking the stages, so it proves that the flag
  // reached the store.
  EXPECT_TRUE(service.LoadWorldTriggers().isTutorialDone);
}

}  // namespace
