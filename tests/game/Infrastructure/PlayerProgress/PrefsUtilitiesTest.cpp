// The small persistent values: the cached integer, the statistics (durable at once) and the
// vibration setting.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/Infrastructure/PlayerProgress/CachedPrefsStoreInt.h"
#include "game/Infrastructure/PlayerProgress/Settings.h"
#include "game/Infrastructure/PlayerProgress/Statistics.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Infrastructure::PlayerProgress::CachedPrefsStoreInt;
using Infrastructure::PlayerProgress::Settings;
using Infrastructure::PlayerProgress::Statistics;
using PlayerProgressTest::MemoryStoreTest;

using CachedPrefsStoreIntTest = MemoryStoreTest;

// Checks three small layers over the preferences store: an integer with a cache, the statistics
// and the vibration setting. The fixture installs a fresh memory store before each test, and the
// tests use it from both sides: they write it directly to see what a read returns, and read it
// directly to see what a setter wrote. For the cached integer the order of reads and writes
// matters, because the first read fixes what later reads return. The statistics and the setting
// are read through static functions and follow the store at each call.
TEST_F(CachedPrefsStoreIntTest, KeyNeverWrittenReadsOneAndStaysUnwritten) {
  CachedPrefsStoreInt value("Gems");
  EXPECT_EQ(value.Value(), 1);
  EXPECT_FALSE(value.HasSaved());
  EXPECT_FALSE(store.HasKey("Gems"));
}

TEST_F(CachedPrefsStoreIntTest, FirstReadIsCachedAndLaterStoreChangesAreNotSeen) {
  store.SetInt("Gems", 4);
  CachedPrefsStoreInt value("Gems");
  EXPECT_TRUE(value.HasSaved());
  EXPECT_EQ(value.Value(), 4);
  // Changing the store behind the object's back is how the test tells a cached answer from a fresh
  // read.
  store.SetInt("Gems", 9);
  EXPECT_EQ(value.Value(), 4);
}

TEST_F(CachedPrefsStoreIntTest, WriteGoesToCacheAndStore) {
  CachedPrefsStoreInt value("Gems");
  // This read loads the cache with the default of 1. The write below then has to replace that
  // cached value, or the last check would see 1 instead of 7.
  EXPECT_EQ(value.Value(), 1);
  value.SetValue(7);
  EXPECT_EQ(store.GetInt("Gems"), 7);
  EXPECT_TRUE(value.HasSaved());
  store.SetInt("Gems", 9);
  EXPECT_EQ(value.Value(), 7) << "after a read, the cache answers";
}

// A write does not mark the cache loaded, so the first read after it still goes to the store.
TEST_F(CachedPrefsStoreIntTest, FirstReadAfterAWriteReadsTheStore) {
  CachedPrefsStoreInt value("Gems");
  value.SetValue(7);
  // No read has happened yet, so 9 overwrites the 7 in the store and the first read picks it up.
  // That read fills the cache, which is why the later 11 goes unseen.
  store.SetInt("Gems", 9);
  EXPECT_EQ(value.Value(), 9);
  store.SetInt("Gems", 11);
  EXPECT_EQ(value.Value(), 9);
}

TEST_F(CachedPrefsStoreIntTest, EachObjectHasItsOwnKeyAndCache) {
  CachedPrefsStoreInt a("A");
  CachedPrefsStoreInt b("B");
  a.SetValue(3);
  // The object b still answers with the default after a was set, and reading it leaves no key
  // behind.
  EXPECT_EQ(b.Value(), 1);
  EXPECT_EQ(a.Value(), 3);
  EXPECT_FALSE(store.HasKey("B"));
}

using StatisticsTest = MemoryStoreTest;

TEST_F(StatisticsTest, NewGameValues) {
  EXPECT_EQ(Statistics::PlayerLevel(), 1);
  EXPECT_EQ(Statistics::CurrentLevelNumber(), 0);
  EXPECT_FALSE(Statistics::AllLevelsCompleted());
  EXPECT_EQ(store.SaveCount(), 0) << "reading never forces a save";
}

TEST_F(StatisticsTest, EverySetterWritesItsKeyAndForcesOneSave) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* key;
    int stored;
    std::function<bool()> readsBack;
  };
  // The row that stores 0 as the level number equals the value of a new game, so reading back
  // alone could not tell a write from no write; the key check below does.
  const std::vector<Case> cases = {
      {"PlayerLevel", [] { Statistics::SetPlayerLevel(6); }, "Level", 6, [] { return Statistics::PlayerLevel() == 6; }},
      {"CurrentLevelNumber", [] { Statistics::SetCurrentLevelNumber(0); }, "CurrentLevelNumber", 0,
       [] { return Statistics::CurrentLevelNumber() == 0; }},
      {"CurrentLevelNumber", [] { Statistics::SetCurrentLevelNumber(-3); }, "CurrentLevelNumber", -3,
       [] { return Statistics::CurrentLevelNumber() == -3; }},
      {"AllLevelsCompleted true", [] { Statistics::SetAllLevelsCompleted(true); }, "AllLevelsCompleted", 1,
       [] { return Statistics::AllLevelsCompleted(); }},
      {"AllLevelsCompleted false", [] { Statistics::SetAllLevelsCompleted(false); }, "AllLevelsCompleted", 0,
       [] { return !Statistics::AllLevelsCompleted(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    // Taken after DeleteAll, so a save made while clearing the store would not be counted as the
    // setter's.
    const int savesBefore = store.SaveCount();
    c.set();
    EXPECT_EQ(store.SaveCount(), savesBefore + 1);
    ASSERT_TRUE(store.HasKey(c.key));
    // 12345 is the answer for a missing key and matches no row, so a stored 0 cannot be confused
    // with an absent value.
    EXPECT_EQ(store.GetInt(c.key, 12345), c.stored);
    EXPECT_TRUE(c.readsBack());
  }
}

TEST_F(StatisticsTest, AllLevelsCompletedIsTrueOnlyForOne) {
  // The flag is compared with exactly 1, not with "anything but zero": 2 and -1 both read as
  // false.
  for (const auto& [stored, expected] :
       std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store.SetInt("AllLevelsCompleted", stored);
    EXPECT_EQ(Statistics::AllLevelsCompleted(), expected) << stored;
  }
}

using SettingsTest = MemoryStoreTest;

TEST_F(SettingsTest, VibrationIsOnInANewGameAndOnlyForOne) {
  // Checked before anything is stored. An absent key means on, while a stored value other than 1,
  // such as 2, means off.
  EXPECT_TRUE(Settings::VibrationEnabled());
  for (const auto& [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
    store.SetInt("Vibration", stored);
    EXPECT_EQ(Settings::VibrationEnabled(), expected) << stored;
  }
}

TEST_F(SettingsTest, VibrationIsWrittenAsOneOrZero) {
  // Off comes first because on is the default; starting with on would pass even if nothing were
  // written.
  Settings::SetVibrationEnabled(false);
  EXPECT_EQ(store.GetInt("Vibration", 12345), 0);
  EXPECT_FALSE(Settings::VibrationEnabled());
  Settings::SetVibrationEnabled(true);
  EXPECT_EQ(store.GetInt("Vibration", 12345), 1);
  EXPECT_TRUE(Settings::VibrationEnabled());
}

}  // namespace
