// The SQLite save: what survives closing, what it refuses to open, and how it behaves when
// another process holds the file.
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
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
  // SQLite normally hands back a handle even when opening fails, so the error text can be read
  // from it and the destructor still has to close it. The failure is recorded without stopping the
  // test.
  explicit RawDatabase(const fs::path& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(_db);
  }
  // sqlite3_close refuses while a statement is unfinalized, which is why Integer finalizes its
  // own. A transaction still open at this point is rolled back.
  ~RawDatabase() { sqlite3_close(_db); }
  // A copy would close the same handle a second time.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Runs several statements separated by semicolons, which the file makers below rely on. It stops
  // at the first one that fails and marks the test as failed.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // The message is allocated by SQLite and must be freed by it. On success the pointer is still
    // null, and freeing null does nothing.
    sqlite3_free(error);
  }

  // The single integer a query answers (a pragma, a count).
  long long Integer(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    // The step runs only if the statement compiled. If either fails, or the query gives no row,
    // the test is marked failed and -1 is returned.
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    else
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
    // Finalizing also ends the read, so no lock stays behind on the file. It accepts the null left
    // by a failed prepare.
    sqlite3_finalize(statement);
    return value;
  }

private:
  sqlite3* _db = nullptr;
};

// STRICT makes an ANY column keep values exactly as given; without it the column has numeric
// affinity and the text '12' would turn into the integer 12. The prefs tables with another shape
// further down depart from this one.
constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID";

// The connection closes on return, so the file is at rest before a store or a test touches it.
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
    // This block ends the first store's life before the second one opens. A store still open would
    // hold the lock and the reopen would be refused.
    SQLitePrefsStore store(path);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("string" + std::to_string(i), strings[i]);
    // Kept apart from the float samples because those are compared bit by bit, while a NaN only
    // has to come back as some NaN.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    // The last write decides: after reopening, the integer 5 must be gone and only the string
    // remain.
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

// Neither "a" nor "b" exists yet, so opening has to create more than one level of folders.
TEST(SQLitePrefsStore, CreatesMissingFolders) {
  TempFolder folder;
  const fs::path path = folder / "a" / "b" / "save.sqlite3";
  {
    SQLitePrefsStore store(path);
    store.SetInt("stage", 4);
  }
  EXPECT_TRUE(fs::is_regular_file(path));
  // A temporary store reopens the file, which works because the block above has already closed the
  // first one.
  EXPECT_EQ(SQLitePrefsStore(path).GetInt("stage"), 4);
}

// Writes go to the write-ahead log at once; Save() folds them into the database file itself.
// Copying the bare file (without its log) shows which writes the file holds on its own.
TEST(SQLitePrefsStore, SaveMovesWritesIntoTheDatabaseFile) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  auto bareCopyHas = [&](const std::string& key) {
    const fs::path copy = folder / "copy.sqlite3";
    // copy_file fails if the target exists, so the previous copy goes first. Removing a file that
    // is not there is no error.
    fs::remove(copy);
    fs::copy_file(path, copy);
    // The copy has its own name, so it has its own lock and finds no log beside it, even while the
    // original store is open.
    return SQLitePrefsStore(copy).HasKey(key);
  };
  SQLitePrefsStore store(path);
  store.SetInt("before-save", 1);
  EXPECT_FALSE(bareCopyHas("before-save"));
  store.Save();
  EXPECT_TRUE(bareCopyHas("before-save"));
  store.SetInt("after-save", 2);
  EXPECT_FALSE(bareCopyHas("after-save"));
  // Does the same folding as Save() here, but also tells the caller whether it finished.
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_TRUE(bareCopyHas("after-save"));
}

// The automatic checkpoint would copy the log back every 1000 pages and restart it, so the log
// would stop growing near that size; with it off every write adds a page until a checkpoint.
TEST(SQLitePrefsStore, NeverCheckpointsOnItsOwn) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  SQLitePrefsStore store(path);
  // Three times the 1000 pages at which an automatic checkpoint would start, so one would show
  // clearly in the size of the log.
  constexpr int writes = 3000;
  for (int i = 0; i < writes; ++i) store.SetInt("counter", i);
  const fs::path log = folder / "save.sqlite3-wal";
  ASSERT_TRUE(fs::exists(log));
  // 3000 pages of 4096 bytes are 12,288,000 bytes. Each page in the log also carries a small
  // header, so one page per write makes the log strictly larger than that.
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
  // Takes the write lock at once, without changing anything. In WAL mode readers are not blocked
  // by it, which is what the reads further down depend on.
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock
  Engine::LogCapture log;
  EXPECT_NO_THROW(store.SetInt("gold", 2));
  EXPECT_NO_THROW(store.DeleteKey("name"));
  EXPECT_NO_THROW(store.DeleteAll());
  const auto lines = log.Lines();
  // One line for each refused call. It is an ASSERT because the lines are indexed below.
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.level, Engine::LogLevel::Error);
    EXPECT_NE(line.text.find("database is locked"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(path.string()), std::string::npos) << line.text;
  }
  // Only the two calls on a single key can name one; the line for DeleteAll is checked for the
  // path and the error alone.
  EXPECT_NE(lines[0].text.find("'gold'"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("'name'"), std::string::npos) << lines[1].text;
  // Reads still work and see the last committed values.
  EXPECT_EQ(store.GetInt("gold"), 1);
  EXPECT_EQ(store.GetString("name"), "Rex");

  other.Exec("COMMIT");
  // Drops the three earlier errors so that the final check covers only the write made after the
  // lock was released. The same store object recovers without being reopened.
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
  // A plain BEGIN takes no snapshot until the first read, so the SELECT is what pins it. Without
  // it the checkpoint below would have nothing in its way.
  reader.Exec("BEGIN; SELECT count(*) FROM prefs;");  // pins the current snapshot
  // Lands in the log after the reader's snapshot. A checkpoint must not copy it into the database
  // file while the reader still needs the older page.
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
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores and
  // must differ from the other rows.
  const char* name;
  // Builds the bad path inside `folder` and returns it.
  std::function<fs::path(const fs::path& folder)> make;
  const char* reason;  // part of the message
  // File permissions do not stop root, so such rows are skipped when the tests run as root.
  bool needsNonRoot = false;
  // Something that must stay alive while the save is tried (another holder of the file).
  std::function<std::shared_ptr<void>(const fs::path& path)> hold = nullptr;
  bool inUseByAnotherGame = false;  // the message is exactly the one-line "in use" refusal
};

fs::path TextFile(const fs::path& folder) {
  StoreTest::WriteBytes(folder / "save.sqlite3", "coins=120\nstage=3\n");
  return folder / "save.sqlite3";
}

fs::path WithTable(const fs::path& folder, const std::string& sql) {
  MakeDatabase(folder / "save.sqlite3", sql);
  return folder / "save.sqlite3";
}

// Another program's database left in WAL mode: a careless read-only look would leave -wal and
// -shm files beside it.
fs::path InWalMode(const fs::path& folder, const std::string& sql) {
  // The journal mode is recorded in the file itself, so it is still WAL after the connection that
  // set it has closed.
  return WithTable(folder, "PRAGMA journal_mode=WAL; " + sql);
}

fs::path Damaged(const fs::path& folder) {
  const fs::path path = folder / "save.sqlite3";
  // 200 rows of 500 characters are about 100,000 bytes, or some 25 pages of 4096. The three pages
  // scrambled below therefore hold real table data, and the intact first page still identifies the
  // file as SQLite.
  MakeDatabase(path,
               "CREATE TABLE notes (text TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < 200) INSERT INTO notes SELECT printf('%0500d', i) FROM n;");
  std::string bytes = *StoreTest::ReadBytes(path);
  // Keep the header page, scramble the table's pages.
  for (std::size_t i = 4096; i < 4 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  StoreTest::WriteBytes(path, bytes);
  return path;
}

// Ends with a semicolon and a space so that more SQL can be appended directly.
const std::string kOurMark = "PRAGMA application_id = " + std::to_string(SQLitePrefsStore::ApplicationId) + "; ";

// Rows are filled by position: name, maker, reason, then the optional fields. A row with a holder
// must therefore spell out the false before it. The id 1234 appears in its message as hexadecimal
// 0x000004d2.
const BadSave kBadSaves[] = {
    {"TextFile", TextFile, "not a usable SQLite database"},
    {"Folder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "save.sqlite3");
       // A file inside the folder, so the before and after pictures would show if its contents
       // were touched.
       StoreTest::WriteBytes(folder / "save.sqlite3" / "keep.txt", "mine");
       return folder / "save.sqlite3";
     },
     "folder"},
    {"FileInsteadOfFolder",
     [](const fs::path& folder) {
       // A plain file stands where the parent folder should be, so creating that folder fails.
       StoreTest::WriteBytes(folder / "saves", "a file where the folder should be");
       return folder / "saves" / "save.sqlite3";
     },
     "cannot create its folder"},
    {"Unreadable",
     [](const fs::path& folder) {
       // The database itself is well formed, so the permissions are what gets in the way of
       // reading it.
       const fs::path path = WithTable(folder, "CREATE TABLE notes (text TEXT)");
       fs::permissions(path, fs::perms::none);
       return path;
     },
     "cannot be read and written", true},
    {"ReadOnly",
     [](const fs::path& folder) {
       // Holds our own table, so the missing write permission is the only thing wrong with it.
       const fs::path path = WithTable(folder, kOurTable);
       fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return path;
     },
     "cannot be read and written", true},
    {"Damaged", Damaged, "damaged"},
    {"OtherProgramsTables", [](const fs::path& f) { return WithTable(f, "CREATE TABLE foo (a)"); },
     "not a Chopsaurus save (it holds other tables: foo)"},
    {"OtherProgramsTablesInWalMode",
     [](const fs::path& f) { return InWalMode(f, "CREATE TABLE foo (a); INSERT INTO foo VALUES (1)"); },
     "not a Chopsaurus save (it holds other tables: foo)"},
    {"OurTableNextToAnotherProgramsTables",
     [](const fs::path& f) { return WithTable(f, std::string(kOurTable) + "; CREATE TABLE notes (text TEXT)"); },
     "not a Chopsaurus save (it holds other tables: notes)"},
    {"OtherApplicationId",
     [](const fs::path& f) { return WithTable(f, "PRAGMA application_id = 1234; " + std::string(kOurTable)); },
     "application id 0x000004d2 belongs to another program"},
    {"NewerFormat", [](const fs::path& f) { return WithTable(f, kOurMark + "PRAGMA user_version = 2; " + kOurTable); },
     "newer version of the game (save format 2; this version reads up to 1)"},
    {"NewerFormatInWalMode",
     [](const fs::path& f) { return InWalMode(f, kOurMark + "PRAGMA user_version = 7; " + kOurTable); },
     "newer version of the game (save format 7"},
    {"LockedByAnotherProgram",
     [](const fs::path& f) { return WithTable(f, std::string(kOurTable) + "; INSERT INTO prefs VALUES ('a', 0, 1)"); },
     "in use by another program (database is locked)", false,
     [](const fs::path& path) -> std::shared_ptr<void> {
       // A shared_ptr<void> remembers how to destroy the real object, so dropping it closes this
       // connection and rolls back its transaction.
       auto other = std::make_shared<RawDatabase>(path);
       // This file is not in WAL mode, so an exclusive transaction keeps readers out as well, and
       // even a look at the tables finds the database locked.
       other->Exec("BEGIN EXCLUSIVE; UPDATE prefs SET value = 2");
       return other;
     }},
    {"InUseByAnotherGame", [](const fs::path& f) { return f / "save.sqlite3"; }, "in use by another running game",
     false, [](const fs::path& path) -> std::shared_ptr<void> { return std::make_shared<SQLitePrefsStore>(path); },
     true},
    {"PrefsWithOtherColumns",
     [](const fs::path& f) {
       // Has the right table name but no kind column.
       return WithTable(f,
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('a', 'b')");
     },
     "prefs table has another shape"},
    {"PrefsWithNumericAffinity",
     [](const fs::path& f) {
       // Lacks only STRICT, so stored text such as '12' could come back as a number.
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) WITHOUT ROWID");
     },
     "prefs table has another shape"},
    {"PrefsWithRowid",
     [](const fs::path& f) {
       // Lacks only WITHOUT ROWID.
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT");
     },
     "prefs table has another shape"},
    {"PrefsWithNullableKind",
     [](const fs::path& f) {
       // Lacks only the NOT NULL on kind, so a row without a kind would be possible.
       return WithTable(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value ANY) STRICT, WITHOUT ROWID");
     },
     "prefs table has another shape"},
    {"PrefsIsAView",
     [](const fs::path& f) { return WithTable(f, "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT x FROM t"); },
     "prefs table has another shape"},
};

// GoogleTest finds this overload by the argument's type and prints the name; otherwise it would
// dump the struct's bytes.
void PrintTo(const BadSave& bad, std::ostream* out) {
  *out << bad.name;
}

class SQLitePrefsStoreBadSave : public ::testing::TestWithParam<BadSave> {};

// Both the check made before anything is written and the opening itself refuse the path, and
// neither leaves a file, a lock or a log beside it.
TEST_P(SQLitePrefsStoreBadSave, ThrowsNamingThePathAndLeavesEverythingAsItWas) {
  const BadSave& bad = GetParam();
  if (bad.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root can read and write any file";
  TempFolder folder;
  // One folder deeper, so that a side file created next to the save shows in the picture.
  const fs::path saves = folder / "saves-folder";
  fs::create_directory(saves);
  const fs::path path = bad.make(saves);
  // Must come before the picture, so that a lock or journal made by the holder counts as already
  // there. It stays alive until the test ends and so covers both attempts.
  const std::shared_ptr<void> holder = bad.hold ? bad.hold(path) : nullptr;
  const StoreTest::FolderPicture before = StoreTest::Picture(folder.Path());

  // Runs one attempt and expects a StoreError. Any other exception type passes the catch and fails
  // the test, and the trace tells which of the two attempts went wrong.
  auto expectRefused = [&](const char* how, const std::function<void()>& open) {
    SCOPED_TRACE(how);
    try {
      open();
      ADD_FAILURE() << "opened " << path;
    } catch (const Engine::StoreError& error) {
      const std::string message = error.what();
      if (bad.inUseByAnotherGame)
        EXPECT_EQ(message, "save in use by another running game (" + path.string() + ")");
      else
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
    }
    // Compared after each attempt, so a file left behind by Check is not blamed on the opening
    // that follows.
    EXPECT_TRUE(StoreTest::Picture(folder.Path()) == before) << "the folder changed";
  };
  expectRefused("Check", [&] { SQLitePrefsStore::Check(path); });
  expectRefused("open", [&] { SQLitePrefsStore store(path); });
}

INSTANTIATE_TEST_SUITE_P(Table, SQLitePrefsStoreBadSave, ::testing::ValuesIn(kBadSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Files the store takes, and how it marks them -----------------------------------------

struct AcceptedSave {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;
  const char* keptKey;  // a key the file already held, which must survive; null for none
};

// Covers a path with nothing there, files without any tables, saves without an application id and
// one already marked. The kept rows use kind 0 with the value 120, which the test reads back as an
// integer.
const AcceptedSave kAcceptedSaves[] = {
    {"NewFile", [](const fs::path& f) { return f / "new" / "save.sqlite3"; }, nullptr},
    {"EmptyFile",
     [](const fs::path& f) {
       // SQLite treats a file of zero bytes as an empty database.
       StoreTest::WriteBytes(f / "save.sqlite3", "");
       return f / "save.sqlite3";
     },
     nullptr},
    {"EmptyDatabase", [](const fs::path& f) { return WithTable(f, "CREATE TABLE t (x); DROP TABLE t"); }, nullptr},
    {"SaveFromBeforeTheMark",
     [](const fs::path& f) {
       return WithTable(f, std::string(kOurTable) + "; INSERT INTO prefs VALUES ('coins', 0, 120)");
     },
     "coins"},
    {"SaveFromBeforeTheMarkInWalMode",
     [](const fs::path& f) {
       return InWalMode(f, std::string(kOurTable) + "; INSERT INTO prefs VALUES ('coins', 0, 120)");
     },
     "coins"},
    {"MarkedSave",
     [](const fs::path& f) {
       return WithTable(
           f, kOurMark + "PRAGMA user_version = 1; " + kOurTable + "; INSERT INTO prefs VALUES ('coins', 0, 120)");
     },
     "coins"},
};

void PrintTo(const AcceptedSave& save, std::ostream* out) {
  *out << save.name;
}

class SQLitePrefsStoreAcceptedSave : public ::testing::TestWithParam<AcceptedSave> {};

TEST_P(SQLitePrefsStoreAcceptedSave, OpensKeepsWhatItHeldAndIsMarkedAsOurs) {
  const AcceptedSave& save = GetParam();
  TempFolder folder;
  const fs::path path = save.make(folder.Path());
  // Check comes first, while the file is still as the maker left it. For the new file neither it
  // nor its folder exists yet, and that must not count as an error.
  EXPECT_NO_THROW(SQLitePrefsStore::Check(path));
  {
    SQLitePrefsStore store(path);
    if (save.keptKey) EXPECT_EQ(store.GetInt(save.keptKey), 120);
    store.SetString("name", "Rex");
  }
  // Opened after the block has closed the store, so the marks are read from the file as the store
  // left it.
  RawDatabase raw(path);
  EXPECT_EQ(raw.Integer("PRAGMA application_id"), SQLitePrefsStore::ApplicationId);
  EXPECT_EQ(raw.Integer("PRAGMA user_version"), SQLitePrefsStore::FormatVersion);
  // The raw connection is still open here, but an idle one holds no lock and does not keep the
  // store from opening.
  EXPECT_EQ(SQLitePrefsStore(path).GetString("name"), "Rex");
}

INSTANTIATE_TEST_SUITE_P(Table, SQLitePrefsStoreAcceptedSave, ::testing::ValuesIn(kAcceptedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One running game per save ------------------------------------------------------------

TEST(SQLitePrefsStoreLock, IsHeldWhileOpenAndGoneAfterACleanClose) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  {
    SQLitePrefsStore store(path);
    EXPECT_TRUE(fs::exists(folder / "save.sqlite3.lock"));
    // Refused even within the same process, so one program cannot open the same save twice either.
    EXPECT_THROW(SQLitePrefsStore::Check(path), Engine::StoreError);
  }
  EXPECT_FALSE(fs::exists(folder / "save.sqlite3.lock"));
  EXPECT_NO_THROW(SQLitePrefsStore::Check(path));
  // The braces matter: with parentheses this statement would declare a variable called path
  // instead of opening the store.
  EXPECT_NO_THROW(SQLitePrefsStore{path});
}

// A killed game cannot clean up: its lock file stays, but the kernel has dropped the lock.
TEST(SQLitePrefsStoreLock, AGameKilledWhileHoldingTheSaveNeverBlocksTheNextStart) {
  TempFolder folder;
  const fs::path path = folder / "save.sqlite3";
  // Carries a single byte from the child, sent once the save is open and the coins are written.
  // The parent therefore does not test the lock too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    try {
      SQLitePrefsStore store(path);
      store.SetInt("coins", 7);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      // Keeps the child inside the try block, with the store open, until it is killed. A pause
      // ended by a handled signal simply starts again.
      for (;;) pause();
    } catch (...) {
      // Leaves without running destructors, so the child does not clean up the folder that the
      // parent is still using.
      _exit(3);
    }
  }
  // The parent has to close its own writing end. Otherwise, if the child died early, the read
  // below would wait forever instead of returning 0 and failing the test.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open the save";
  close(ready[0]);
  EXPECT_THROW(SQLitePrefsStore{path}, Engine::StoreError) << "held by the running child";
  // SIGKILL cannot be caught, so the child's store gets no chance to remove its lock file.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone; before that the kernel may not have released its lock
  // yet.
  ASSERT_EQ(waitpid(child, &status, 0), child);

  // The file alone must not block a start: it is still here, and the next line opens the save
  // anyway.
  EXPECT_TRUE(fs::exists(folder / "save.sqlite3.lock"));
  SQLitePrefsStore store(path);
  // The child did not call Save(), so the 7 is recovered from the write-ahead log it left behind.
  EXPECT_EQ(store.GetInt("coins"), 7);
}

}  // namespace
