// The indexed store facade: defaults, the boolean encoding, and that an entry is a view of the
// store rather than a copy of a value.
#include <string>

#include <gtest/gtest.h>

#include "game/Harbinvale/MyPrefsStore.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Harbinvale::MyPrefsStore;
using MyPrefsStoreTest = PlayerProgressTest::MemoryStoreTest;

// Writes through the typed indexers and reads the store beneath them, and the other way round.
// Indexing gives an entry that holds a key and goes to the store on each read or assignment, so a
// test needs a conversion or Get to obtain a plain value.
TEST_F(MyPrefsStoreTest, MissingKeysReadAsEmptyValues) {
  EXPECT_EQ(static_cast<int>(MyPrefsStore::Int["k"]), 0);
  EXPECT_EQ(static_cast<float>(MyPrefsStore::Float["k"]), 0.0f);
  EXPECT_FALSE(static_cast<bool>(MyPrefsStore::Bool["k"]));
  EXPECT_EQ(MyPrefsStore::String["k"].Get(), "");
  // Reading a missing key must not create it, even after four reads of different kinds.
  EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(MyPrefsStoreTest, EachIndexerWritesItsKindThrough) {
  MyPrefsStore::Int["coins"] = -12;
  MyPrefsStore::Float["speed"] = 2.5f;
  MyPrefsStore::String["name"] = std::string("Rex");
  EXPECT_EQ(store.GetInt("coins"), -12);
  EXPECT_EQ(store.GetFloat("speed"), 2.5f);
  EXPECT_EQ(store.GetString("name"), "Rex");
  int coins = MyPrefsStore::Int["coins"];
  float speed = MyPrefsStore::Float["speed"];
  std::string name = MyPrefsStore::String["name"];
  EXPECT_EQ(coins, -12);
  EXPECT_EQ(speed, 2.5f);
  EXPECT_EQ(name, "Rex");
}

TEST_F(MyPrefsStoreTest, BoolIsStoredAsOneOrZeroAndTrueOnlyForOne) {
  MyPrefsStore::Bool["muted"] = true;
  // The odd default tells a missing key from a stored one: without the write this would give
  // 12345, not 1 or 0.
  EXPECT_EQ(store.GetInt("muted", 12345), 1);
  MyPrefsStore::Bool["muted"] = false;
  EXPECT_EQ(store.GetInt("muted", 12345), 0);
  // Any other number counts as false, so 2 does not read as true the way a plain int conversion
  // would.
  store.SetInt("muted", 2);
  EXPECT_FALSE(static_cast<bool>(MyPrefsStore::Bool["muted"]));
  store.SetInt("muted", 1);
  EXPECT_TRUE(static_cast<bool>(MyPrefsStore::Bool["muted"]));
}

TEST_F(MyPrefsStoreTest, AnEntryReadsTheStoreEachTime) {
  auto entry = MyPrefsStore::Int[std::string("lev") + "el"];  // the key outlives its temporary
  store.SetInt("level", 3);
  EXPECT_EQ(entry.Get(), 3);
  store.SetInt("level", 4);
  EXPECT_EQ(entry.Get(), 4);
}

TEST_F(MyPrefsStoreTest, AssigningOneEntryToAnotherCopiesTheValue) {
  MyPrefsStore::Int["a"] = 5;
  // Both sides are entries, so a plain member-wise copy would only change which key the left one
  // holds and leave "b" unwritten.
  MyPrefsStore::Int["b"] = MyPrefsStore::Int["a"];
  EXPECT_EQ(store.GetInt("b"), 5);
  MyPrefsStore::Int["a"] = 6;
  // The copy was made once: "b" keeps 5 after "a" moves on to 6.
  EXPECT_EQ(store.GetInt("b"), 5);
}

}  // namespace
