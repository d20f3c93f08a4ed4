// The SQLite save: what survives closing, what it refuses to open, and how it behaves when
// another process holds the file.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/Core/Log.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "engine/Store/StoreError.h"
#include "tests/engine/Store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::SQLitePrefsStore;
using StoreTest::TempFolder;

// A plain connection of our own, for setting up files and for playing "another process".
class RawDatabase {
public:
  explicit RawDatabase(const fs::path& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(_db);
  }
  ~RawDatabase() { sqlite3_close(_db); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
  }

private:
  sqlite3* _db = nullptr;
};

void MakeDatabase(const fs::path& path, const std::string& sql) {
  RawDatabase db(path);
  db.Exec(sql);
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SQLitePrefsStore, EveryKindSurvivesCloseAndReopen) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  const auto& ints = StoreTest::IntSamples();
  const auto& floats = StoreTest::FloatSamples();
  const auto& strings = StoreTest::StringSamples();
  {
    SQLitePrefsStore store(path);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("string" + std::to_string(i), strings[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    store.SetInt("retyped", 5);
    store.SetString("retyped", "five");
  }
  SQLitePrefsStore store(path);
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 12345), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_TRUE(SameBits(store.GetFloat("float" + std::to_string(i), 12345.0f), floats[i])) << floats[i];
  for (std::size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(store.GetString("string" + std::to_string(i), "default"), strings[i]) << i;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_EQ(store.GetInt("retyped", -1), -1);
  EXPECT_EQ(store.GetString("retyped"), "five");
}

TEST(SQLitePrefsStore, CreatesMissingFolders) {
  TempFolder folder;
  const fs::path path = folder / "a" / "b" / "save.sqlite3";
  {
    SQLitePrefsStore store(path);
    store.SetInt("stage", 4);
  }
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(SQLitePrefsStore(path).GetInt("stage"), 4);
}

// Writes go to the write-ahead log at once; Save() folds them into the database file itself.
// Copying the bare file (without its log) shows which writes the file holds on its own.
TEST(SQLitePrefsStore, SaveMovesWritesIntoTheDatabaseFile) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  auto bareCopyHas = [&](const std::string& key) {
    const fs::path copy = folder / "copy.sqlite3";
    fs::remove(copy);
    fs::copy_file(path, copy);
    return SQLitePrefsStore(copy).HasKey(key);
  };
  SQLitePrefsStore store(path);
  store.SetInt("before-save", 1);
  EXPECT_FALSE(bareCopyHas("before-save"));
  store.Save();
  EXPECT_TRUE(bareCopyHas("before-save"));
  store.SetInt("after-save", 2);
  EXPECT_FALSE(bareCopyHas("after-save"));
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_TRUE(bareCopyHas("after-save"));
}

// The automatic checkpoint would copy the log back every 1000 pages and restart it, so the log
// would stop growing near that size; with it off every write adds a page until a checkpoint.
TEST(SQLitePrefsStore, NeverCheckpointsOnItsOwn) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  SQLitePrefsStore store(path);
  constexpr int writes = 3000;
  for (int i = 0; i < writes; ++i) store.SetInt("counter", i);
  const fs::path log = folder / "save.sqlite3-wal";
  ASSERT_TRUE(fs::exists(log));
  EXPECT_GT(fs::file_size(log), std::uintmax_t{writes} * 4096);
  EXPECT_EQ(store.GetInt("counter"), writes - 1);
}

TEST(SQLitePrefsStore, WriteBlockedByAnotherProcessIsLoggedAndPlayGoesOn) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  SQLitePrefsStore store(path);
  store.SetInt("gold", 1);
  store.SetString("name", "Rex");

  RawDatabase other(path);
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock
  Engine::LogCapture log;
  EXPECT_NO_THROW(store.SetInt("gold", 2));
  EXPECT_NO_THROW(store.DeleteKey("name"));
  EXPECT_NO_THROW(store.DeleteAll());
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.level, Engine::LogLevel::Error);
    EXPECT_NE(line.text.find("database is locked"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(path.string()), std::string::npos) << line.text;
  }
  EXPECT_NE(lines[0].text.find("'gold'"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("'name'"), std::string::npos) << lines[1].text;
  // Reads still work and see the last committed values.
  EXPECT_EQ(store.GetInt("gold"), 1);
  EXPECT_EQ(store.GetString("name"), "Rex");

  other.Exec("COMMIT");
  log.Clear();
  store.SetInt("gold", 3);
  EXPECT_EQ(store.GetInt("gold"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SQLitePrefsStore, CheckpointHeldUpByAReaderReportsIt) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  SQLitePrefsStore store(path);
  store.SetInt("gold", 1);
  RawDatabase reader(path);
  reader.Exec("BEGIN; SELECT count(*) FROM prefs;");  // pins the current snapshot
  store.SetInt("gold", 2);

  Engine::LogCapture log;
  EXPECT_FALSE(store.Checkpoint());
  EXPECT_EQ(log.CountContaining("Could not finish checkpointing"), 1);

  reader.Exec("COMMIT");
  log.Clear();
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_TRUE(log.Lines().empty());
}

// ---- Paths that are not a usable save ----------------------------------------------------

struct BadSave {
  const char* name;
  // Builds the bad path inside `folder` and returns it.
  std::function<fs::path(const fs::path& folder)> make;
  const char* reason;  // part of the message
  bool needsNonRoot = false;
};

fs::path TextFile(const fs::path& folder) {
  StoreTest::WriteBytes(folder / "save.sqlite3", "coins=120\nstage=3\n");
  return folder / "save.sqlite3";
}

fs::path WithTable(const fs::path& folder, const std::string& sql) {
  MakeDatabase(folder / "save.sqlite3", sql);
  return folder / "save.sqlite3";
}

fs::path Damaged(const fs::path& folder) {
  const fs::path path = folder / "save.sqlite3";
  MakeDatabase(path,
               "CREATE TABLE notes (text TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < 200) INSERT INTO notes SELECT printf('%0500d', i) FROM n;");
  std::string bytes = *StoreTest::ReadBytes(path);
  // Keep the header page, scramble the table's pages.
  for (std::size_t i = 4096; i < 4 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  StoreTest::WriteBytes(path, bytes);
  return path;
}

const BadSave kBadSaves[] = {
    {"TextFile", TextFile, "not a usable SQLite database"},
    {"Folder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "save.sqlite3");
       StoreTest::WriteBytes(folder / "save.sqlite3" / "keep.txt", "mine");
       return folder / "save.sqlite3";
     },
     "folder"},
    {"FileInsteadOfFolder",
     [](const fs::path& folder) {
       StoreTest::WriteBytes(folder / "saves", "a file where the folder should be");
       return folder / "saves" / "save.sqlite3";
     },
     "cannot create its folder"},
    {"Unreadable",
     [](const fs::path& folder) {
       const fs::path path = WithTable(folder, "CREATE TABLE notes (text TEXT)");
       fs::permissions(path, fs::perms::none);
       return path;
     },
     "cannot be read and written", true},
    {"ReadOnly",
     [](const fs::path& folder) {
       const fs::path path = WithTable(folder, "CREATE TABLE notes (text TEXT)");
       fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return path;
     },
     "cannot be read and written", true},
    {"Damaged", Damaged, "damaged"},
    {"PrefsWithOtherColumns",
     [](const fs::path& f) {
       return WithTable(f,
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('a', 'b')");
     },
     "prefs table has another shape"},
    {"PrefsWithNumericAffinity",
     [](const fs::path& f) {
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) WITHOUT ROWID");
     },
     "prefs table has another shape"},
    {"PrefsWithRowid",
     [](const fs::path& f) {
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT");
     },
     "prefs table has another shape"},
    {"PrefsWithNullableKind",
     [](const fs::path& f) {
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value ANY) STRICT, WITHOUT ROWID");
     },
     "prefs table has another shape"},
    {"PrefsIsAView",
     [](const fs::path& f) { return WithTable(f, "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT x FROM t"); },
     "prefs table has another shape"},
};

void PrintTo(const BadSave& bad, std::ostream* out) {
  *out << bad.name;
}

class SQLitePrefsStoreBadSave : public ::testing::TestWithParam<BadSave> {};

TEST_P(SQLitePrefsStoreBadSave, ThrowsNamingThePathAndLeavesEverythingAsItWas) {
  const BadSave& bad = GetParam();
  if (bad.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root can read and write any file";
  TempFolder folder;
  // One folder deeper, so that a side file created next to the save shows in the picture.
  const fs::path saves = folder / "saves-folder";
  fs::create_directory(saves);
  const fs::path path = bad.make(saves);
  const StoreTest::FolderPicture before = StoreTest::Picture(folder.Path());

  try {
    SQLitePrefsStore store(path);
    ADD_FAILURE() << "opened " << path;
  } catch (const Engine::StoreError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
  }
  EXPECT_TRUE(StoreTest::Picture(folder.Path()) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(Table, SQLitePrefsStoreBadSave, ::testing::ValuesIn(kBadSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Files the store must accept: its own layout written by anyone, an empty file, a database
// holding other tables (the prefs table is added next to them).
TEST(SQLitePrefsStore, OpensAnyDatabaseItCanUse) {
  TempFolder folder;
  const fs::path own = folder / "own.sqlite3";
  MakeDatabase(own,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
               "INSERT INTO prefs VALUES ('coins', 0, 120)");
  EXPECT_EQ(SQLitePrefsStore(own).GetInt("coins"), 120);

  const fs::path empty = folder / "empty.sqlite3";
  StoreTest::WriteBytes(empty, "");
  {
    SQLitePrefsStore store(empty);
    store.SetInt("x", 1);
  }
  EXPECT_EQ(SQLitePrefsStore(empty).GetInt("x"), 1);

  const fs::path other = folder / "other.sqlite3";
  MakeDatabase(other, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me')");
  {
    SQLitePrefsStore store(other);
    store.SetString("name", "Rex");
  }
  EXPECT_EQ(SQLitePrefsStore(other).GetString("name"), "Rex");
}

}  // namespace
