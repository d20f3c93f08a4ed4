// What every PrefsStore promises the game, run against the memory store and the SQLite save.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "tests/engine/Store/StoreTestSupport.h"

namespace {

using Engine::PrefsStore;
using StoreTest::TempFolder;

// The makers put each store's construction behind the same Make(), so the fixture builds either
// one with the same code.
struct MemoryStoreMaker {
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<Engine::MemoryPrefsStore>(); }
};

struct SQLiteStoreMaker {
  // The save lives in this folder, so the folder has to outlast the store that Make() returns.
  TempFolder folder;
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<Engine::SQLitePrefsStore>(folder / "save.sqlite3"); }
};

// Runs every typed test below once per maker. Each test gets a new fixture, and with it an empty
// store, so no key carries over from one test to the next.
template <class Maker>
class PrefsStoreContract : public ::testing::Test {
protected:
  Maker maker;
  // Must stay declared after maker. Its initializer calls maker.Make(), and members are destroyed
  // in reverse order, so the store closes its file before the maker's folder goes away.
  std::unique_ptr<PrefsStore> store = maker.Make();
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SQLiteStoreMaker>;
class StoreNames {
public:
  template <class T>
  static std::string GetName(int) {
    // Every type other than the memory maker is named "SQLite", so a third maker needs a branch of
    // its own here.
    return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "SQLite";
  }
};
TYPED_TEST_SUITE(PrefsStoreContract, StoreMakers, StoreNames);

// Compares representations because == is too loose for an exact round trip: it calls -0.0f and
// 0.0f equal, although their sign bits differ.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TYPED_TEST(PrefsStoreContract, KeepsEveryValueExactly) {
  PrefsStore& store = *this->store;
  // All samples go through one key, so every write after the first also tests overwriting. The odd
  // default 12345 keeps a lost value from passing as a stored 0.
  for (int value : StoreTest::IntSamples()) {
    store.SetInt("int", value);
    EXPECT_EQ(store.GetInt("int", 12345), value);
  }
  for (float value : StoreTest::FloatSamples()) {
    store.SetFloat("float", value);
    const float read = store.GetFloat("float", 12345.0f);
    EXPECT_TRUE(SameBits(read, value)) << "wrote " << value << " read " << read;
  }
  for (const std::string& value : StoreTest::StringSamples()) {
    store.SetString("string", value);
    EXPECT_EQ(store.GetString("string", "default"), value) << "length " << value.size();
  }
}

// Only being NaN is promised, not the exact bits. SQLite turns a bound NaN into NULL, so the key
// must still count as present and must not fall back to the default 1.0f.
TYPED_TEST(PrefsStoreContract, KeepsNaNAsNaN) {
  this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(this->store->GetFloat("nan", 1.0f)));
  EXPECT_TRUE(this->store->HasKey("nan"));
}

TYPED_TEST(PrefsStoreContract, ReadingAnotherKindGivesTheDefault) {
  PrefsStore& store = *this->store;
  store.SetInt("int", 7);
  store.SetFloat("float", 1.75f);
  // Text that looks like a number, so a store that converts between kinds would answer 12 below
  // instead of the default -4.
  store.SetString("string", "12");
  store.SetString("empty", "");

  EXPECT_EQ(store.GetFloat("int", -2.5f), -2.5f);
  EXPECT_EQ(store.GetString("int", "none"), "none");
  EXPECT_EQ(store.GetInt("float", -3), -3);
  EXPECT_EQ(store.GetString("float", "none"), "none");
  EXPECT_EQ(store.GetInt("string", -4), -4);
  EXPECT_EQ(store.GetFloat("string", -4.5f), -4.5f);
  EXPECT_EQ(store.GetInt("empty", -5), -5);
  // The mismatched reads left the values alone.
  EXPECT_EQ(store.GetInt("int"), 7);
  EXPECT_EQ(store.GetFloat("float"), 1.75f);
  EXPECT_EQ(store.GetString("string"), "12");
}

TYPED_TEST(PrefsStoreContract, MissingKeyGivesTheDefault) {
  PrefsStore& store = *this->store;
  EXPECT_FALSE(store.HasKey("coins"));
  // Without an explicit default, a missing number reads as zero.
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetInt("coins", 9), 9);
  EXPECT_EQ(store.GetFloat("coins"), 0.0f);
  EXPECT_EQ(store.GetFloat("coins", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("coins"), "");
  EXPECT_EQ(store.GetString("coins", "none"), "none");
}

TYPED_TEST(PrefsStoreContract, SettingAnotherKindReplacesTheValue) {
  PrefsStore& store = *this->store;
  store.SetInt("slot", 3);
  store.SetString("slot", "three");
  // A key holds one value of one kind: once the string is written the integer 3 is gone, so the
  // default -1 comes back.
  EXPECT_EQ(store.GetInt("slot", -1), -1);
  EXPECT_EQ(store.GetString("slot"), "three");
  store.SetFloat("slot", 3.5f);
  EXPECT_EQ(store.GetString("slot", "gone"), "gone");
  EXPECT_EQ(store.GetFloat("slot"), 3.5f);
}

TYPED_TEST(PrefsStoreContract, KeysAreExactBytes) {
  PrefsStore& store = *this->store;
  // A view into a longer string: a store that reads past the view's end would see "levelXYZ".
  const std::string longer = "levelXYZ";
  const std::string_view key(longer.data(), 5);
  store.SetInt(key, 11);
  // Differs from the first key only in case, and the next one only by a trailing space. Both must
  // stay separate entries, so keys are neither folded nor trimmed.
  store.SetInt("Level", 22);
  store.SetInt("level ", 33);
  store.SetInt("", 44);
  EXPECT_EQ(store.GetInt("level"), 11);
  EXPECT_FALSE(store.HasKey(longer));
  EXPECT_EQ(store.GetInt("Level"), 22);
  EXPECT_EQ(store.GetInt("level "), 33);
  EXPECT_EQ(store.GetInt(""), 44);
}

TYPED_TEST(PrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  PrefsStore& store = *this->store;
  store.SetInt("wood", 5);
  store.SetFloat("volume", 0.25f);
  store.SetString("name", "Rex");

  store.DeleteKey("volume");
  // Deleting a key that does not exist is allowed and must leave the other entries alone.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetFloat("volume", 1.0f), 1.0f);
  EXPECT_TRUE(store.HasKey("wood"));
  EXPECT_EQ(store.GetInt("wood"), 5);
  EXPECT_EQ(store.GetString("name"), "Rex");

  // A deleted key can be set again and then holds the new 0.5, not the old 0.25.
  store.SetFloat("volume", 0.5f);
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

TYPED_TEST(PrefsStoreContract, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  PrefsStore& store = *this->store;
  for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
  store.DeleteAll();
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(store.HasKey("key" + std::to_string(i))) << i;
  // Reuses one of the deleted names, so leftovers of the old key7 would show here.
  store.SetInt("key7", 70);
  EXPECT_EQ(store.GetInt("key7"), 70);
}

TYPED_TEST(PrefsStoreContract, CopyKeyCopiesTheValueWithItsKind) {
  PrefsStore& store = *this->store;
  const std::string text = StoreTest::StringSamples().back();
  store.SetInt("int", std::numeric_limits<int>::min());
  store.SetFloat("float", -0.0f);
  store.SetString("string", text);
  // The target starts out as a string, so copying an integer over it has to change its kind as
  // well as its value.
  store.SetString("target", "replaced");
  store.CopyKey("int", "target");
  EXPECT_EQ(store.GetInt("target", 1), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetString("target", "no string"), "no string");
  store.CopyKey("float", "target");
  // Since -0.0f == 0.0f, only a bitwise comparison shows that the sign came through the copy.
  EXPECT_TRUE(SameBits(store.GetFloat("target", 1.0f), -0.0f));
  store.CopyKey("string", "target");
  EXPECT_EQ(store.GetString("target"), text);
  // The source is untouched, a missing source copies nothing, and a key copied onto itself stays.
  EXPECT_EQ(store.GetString("string"), text);
  store.CopyKey("never-set", "target");
  EXPECT_EQ(store.GetString("target"), text);
  EXPECT_FALSE(store.HasKey("never-set"));
  // A store that cleared the target before reading the source would lose the value here.
  store.CopyKey("int", "int");
  EXPECT_EQ(store.GetInt("int"), std::numeric_limits<int>::min());
}

TYPED_TEST(PrefsStoreContract, RecordsListEveryKeyInByteOrderWithItsKind) {
  PrefsStore& store = *this->store;
  EXPECT_TRUE(store.Records().empty());
  store.SetString("b", "12");
  store.SetInt("B", -7);
  store.SetFloat("a", 0.5f);
  store.SetInt("a\xff", 1);
  store.SetInt("gone", 3);
  store.DeleteKey("gone");
  store.SetInt("b2", 4);
  store.SetString("b2", "");  // replaced by another kind
  const std::vector<Engine::PrefsRecord> records = store.Records();
  std::vector<std::string> keys;
  for (const auto& r : records) keys.push_back(r.key);
  // Byte order puts "B" (0x42) before "a" (0x61), where an order that ignores case would place it
  // next to "b". A key that is a prefix of another comes first, so "b" precedes "b2".
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a\xff", "b", "b2"}));
  // Stops the test on a wrong count, because the lines below index the records directly.
  ASSERT_EQ(records.size(), 5u);
  // std::get throws when the variant holds another type, so these lines check each record's kind
  // along with its value.
  EXPECT_EQ(std::get<int>(records[0].value), -7);
  EXPECT_EQ(std::get<float>(records[1].value), 0.5f);
  EXPECT_EQ(std::get<int>(records[2].value), 1);
  EXPECT_EQ(std::get<std::string>(records[3].value), "12");
  EXPECT_EQ(std::get<std::string>(records[4].value), "");
}

TYPED_TEST(PrefsStoreContract, ATransactionStoresAllItsWritesOrNone) {
  PrefsStore& store = *this->store;
  store.SetInt("stock", 10);
  store.SetInt("gone", 1);
  // True means that the writes were committed. The stock goes from 10 to 10 - 4 = 6, and the set,
  // the overwrite and the delete take effect together.
  EXPECT_TRUE(store.Transaction([&] {
    store.SetInt("stock", store.GetInt("stock") - 4);
    EXPECT_EQ(store.GetInt("stock"), 6) << "a read inside sees the write before it";
    store.SetString("credit", "4");
    store.DeleteKey("gone");
  }));
  EXPECT_EQ(store.GetInt("stock"), 6);
  EXPECT_EQ(store.GetString("credit"), "4");
  EXPECT_FALSE(store.HasKey("gone"));

  // An exception out of the writes undoes them, including those of a joined inner transaction.
  EXPECT_THROW(store.Transaction([&] {
    store.SetInt("stock", 0);
    // The inner call reports success, yet its write is only final once the outer transaction
    // commits. The throw below undoes it too, which is why "inner" must be missing afterwards.
    EXPECT_TRUE(store.Transaction([&] { store.SetFloat("inner", 1.5f); }));
    store.DeleteKey("credit");
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  // The rollback has to reverse each sort of change: the overwritten stock returns to 6, the
  // deleted credit comes back and the newly added key disappears.
  EXPECT_EQ(store.GetInt("stock"), 6);
  EXPECT_EQ(store.GetString("credit"), "4");
  EXPECT_FALSE(store.HasKey("inner"));

  // The store is usable afterwards, in and out of transactions.
  EXPECT_TRUE(store.Transaction([&] { store.SetInt("stock", 5); }));
  store.SetInt("after", 2);
  EXPECT_EQ(store.GetInt("stock"), 5);
  EXPECT_EQ(store.GetInt("after"), 2);
}

// Only explicit Save() calls are counted, so the three changes leave the count at 0. Saving again
// with nothing changed still counts, and the stored values stay readable.
TEST(MemoryPrefsStore, CountsSavesButNotWrites) {
  Engine::MemoryPrefsStore store;
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteKey("a");
  EXPECT_EQ(store.SaveCount(), 0);
  store.Save();
  store.Save();
  EXPECT_EQ(store.SaveCount(), 2);
  EXPECT_EQ(store.GetString("b"), "x");
}

}  // namespace
