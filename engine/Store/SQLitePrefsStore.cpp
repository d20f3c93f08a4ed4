#include "engine/Store/SQLitePrefsStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/Core/Log.h"
#include "engine/Store/StoreError.h"

namespace Engine {

namespace {

// STRICT keeps `value ANY` exactly as bound. In an ordinary table a column typed ANY has numeric
// affinity and would turn the string "0012" into the integer 12. Needs SQLite 3.37 or newer.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) "
    "STRICT, WITHOUT ROWID";

// A write waits this long for another process holding the save (a second copy of the game)
// before it fails and is logged; longer would freeze the frame.
constexpr int kBusyTimeoutMs = 20;

using Rows = std::vector<std::vector<std::string>>;

// Runs `sql` and collects every row as text. False, with sqlite's message in `error`, on failure.
bool Query(sqlite3* db, const char* sql, Rows& rows, std::string& error) {
  rows.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      row.emplace_back(text ? text : "");
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

std::string JoinRows(const Rows& rows) {
  std::string text;
  for (const auto& row : rows)
    for (const auto& cell : row) text += (text.empty() ? "" : "; ") + cell;
  return text;
}

// Why the `prefs` table (if any) is not ours; empty when it is ours or absent.
std::string SchemaProblem(sqlite3* db) {
  Rows objects, table, columns;
  std::string error;
  if (!Query(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", objects, error))
    return fmt::format("cannot read its tables ({})", error);
  if (objects.empty()) return {};
  const std::string shape = fmt::format("its prefs table has another shape ({})", JoinRows(objects));
  if (objects.size() != 1 || objects[0][0] != "table") return shape;
  // The key's NOT NULL is implied by WITHOUT ROWID, whatever table_info reports for it.
  if (!Query(db, "SELECT wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs' COLLATE NOCASE",
             table, error) ||
      !Query(db,
             "SELECT lower(name), upper(type), pk > 0 OR \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
             columns, error))
    return fmt::format("cannot read its tables ({})", error);
  const Rows expectedTable = {{"1", "1"}};
  const Rows expectedColumns = {{"key", "TEXT", "1", "1"}, {"kind", "INTEGER", "1", "0"}, {"value", "ANY", "0", "0"}};
  return table == expectedTable && columns == expectedColumns ? std::string() : shape;
}

// Holds a connection used only to inspect an existing file before we commit to writing it.
struct ReadOnlyConnection {
  sqlite3* db = nullptr;
  ~ReadOnlyConnection() { sqlite3_close(db); }
};

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
  path += suffix;
  return path;
}

// An absolute file: URI for `path` (a path that starts with "//" must not read as a host name).
std::string FileUri(const std::filesystem::path& path, bool immutable) {
  std::string uri = "file://";
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// A read-only connection to a database in WAL mode makes its -wal and -shm files when they are
// missing and cannot remove them again. When neither exists no other connection is open on it and
// the database file holds everything, so it is read as an unchanging file instead. The two bytes
// at 18 in the header are 2 for WAL mode.
bool ReadAsImmutable(const std::filesystem::path& path) {
  if (Exists(WithSuffix(path, "-wal")) || Exists(WithSuffix(path, "-shm"))) return false;
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  return std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] == 2 || header[19] == 2);
}

bool IsBusy(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The reason for a failed statement, saying plainly when another program holds the file.
std::string Reason(sqlite3* db, const std::string& error) {
  if (IsBusy(db)) return fmt::format("it is in use by another program ({})", error);
  return error;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which sqlite would store as NULL.
  sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a statement when leaving scope, so no read keeps a transaction open between frames.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

struct SQLitePrefsStore::Inspection {
  bool exists = false;  // a file is there (maybe empty); otherwise the save is new
  bool marked = false;  // it carries our application id
  int version = 0;      // its user_version
};

SQLitePrefsStore::SQLitePrefsStore(std::filesystem::path path) : _path(std::move(path)) {
  try {
    Open();
  } catch (...) {
    Close();
    // A lock file made for a save that could not be opened goes too: the path stays as it was.
    _lock.Release(_lock.Created());
    throw;
  }
}

SQLitePrefsStore::~SQLitePrefsStore() {
  Checkpoint();
  Close();
  _lock.Release(true);
}

void SQLitePrefsStore::Check(const std::filesystem::path& path) {
  SaveLock lock;
  (void)Inspect(path, lock);
}

void SQLitePrefsStore::Fail(const std::filesystem::path& path, const std::string& reason) {
  throw StoreError(fmt::format("Cannot open the save '{}': {}", path.string(), reason));
}

void SQLitePrefsStore::Fail(const std::string& reason) const {
  Fail(_path, reason);
}

SQLitePrefsStore::Inspection SQLitePrefsStore::Inspect(const std::filesystem::path& path, SaveLock& lock) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& reason) { Fail(path, reason); };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec && status.type() != fs::file_type::not_found) fail(ec.message());
  Inspection found;
  found.exists = fs::exists(status);

  if (!found.exists) {
    // Its folders are made later; refuse now when something that is not a folder is in the way.
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      const fs::file_status folderStatus = fs::status(folder, ec);
      if (fs::exists(folderStatus)) {
        if (!fs::is_directory(folderStatus))
          fail(fmt::format("cannot create its folder ('{}' is not a folder)", folder.string()));
        break;
      }
      if (folder == folder.parent_path()) break;
    }
    return found;
  }

  // Decide before opening for writing: nothing below may change a file we then refuse.
  if (fs::is_directory(status)) fail("it is a folder, not a file");
  if (!fs::is_regular_file(status)) fail("it is not a regular file");
  if (access(path.c_str(), R_OK | W_OK) != 0)
    fail(fmt::format("it cannot be read and written ({})", std::strerror(errno)));
  // Another game on this save is the likeliest reason it is busy: say that first.
  lock.Acquire(path, false);
  if (fs::file_size(path, ec) == 0 && !ec) return found;  // an empty file is an empty database

  ReadOnlyConnection check;
  if (sqlite3_open_v2(FileUri(path, ReadAsImmutable(path)).c_str(), &check.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) != SQLITE_OK)
    fail(check.db ? sqlite3_errmsg(check.db) : "out of memory");
  sqlite3_busy_timeout(check.db, kBusyTimeoutMs);
  Rows rows;
  std::string error;
  if (!Query(check.db, "PRAGMA quick_check", rows, error)) {
    if ((sqlite3_errcode(check.db) & 0xff) == SQLITE_CORRUPT) fail(fmt::format("the database is damaged ({})", error));
    if (IsBusy(check.db)) fail(Reason(check.db, error));
    fail(fmt::format("it is not a usable SQLite database ({})", error));
  }
  if (rows != Rows{{"ok"}}) fail(fmt::format("the database is damaged ({})", JoinRows(rows)));
  if (std::string problem = SchemaProblem(check.db); !problem.empty()) fail(problem);

  Rows id, version, others;
  if (!Query(check.db, "PRAGMA application_id", id, error) || !Query(check.db, "PRAGMA user_version", version, error) ||
      !Query(check.db,
             "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' AND lower(name) <> 'prefs' "
             "ORDER BY name",
             others, error))
    fail(fmt::format("cannot read its header and tables ({})", Reason(check.db, error)));
  const auto applicationId = static_cast<std::int32_t>(std::stoll(id.at(0).at(0)));
  found.version = static_cast<int>(std::stoll(version.at(0).at(0)));
  found.marked = applicationId == ApplicationId;
  if (!found.marked && applicationId != 0)
    fail(fmt::format("it is not a Chopsaurus save (application id {:#010x} belongs to another program)",
                     static_cast<std::uint32_t>(applicationId)));
  // Without the mark only a save of ours from before it is taken: the prefs table alone.
  if (!found.marked && !others.empty())
    fail(fmt::format("it is not a Chopsaurus save (it holds other tables: {})", JoinRows(others)));
  if (found.version > FormatVersion)
    fail(fmt::format("it was written by a newer version of the game (save format {}; this version reads up to {})",
                     found.version, FormatVersion));
  if (found.version < 0) fail(fmt::format("it has an unknown save format ({})", found.version));
  return found;
}

void SQLitePrefsStore::Open() {
  namespace fs = std::filesystem;
  const Inspection found = Inspect(_path, _lock);
  if (!found.exists && _path.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(_path.parent_path(), ec);
    if (ec) Fail(fmt::format("cannot create its folder ({})", ec.message()));
  }
  if (!_lock.Held()) _lock.Acquire(_path, true);

  if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    Fail(_db ? sqlite3_errmsg(_db) : "out of memory");
  if (sqlite3_db_readonly(_db, "main") == 1) Fail("it can only be opened read-only");
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);

  Rows rows;
  std::string error;
  if (!Query(_db, "PRAGMA journal_mode=WAL", rows, error)) Fail(Reason(_db, error));
  // Without WAL (a file system without shared memory) each write still commits atomically through
  // the rollback journal; it is only slower.
  if (rows != Rows{{"wal"}})
    Log::Warning(fmt::format("The save '{}' runs without a write-ahead log ({}).", _path.string(), JoinRows(rows)));
  for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"})
    if (!Query(_db, sql, rows, error)) Fail(Reason(_db, error));

  // The table and the mark go in together. Migrations from an older format go here too, step by
  // step, before user_version is raised; format 1 is the first, so a save of format 0 (from before
  // the mark) has the same table and only needs marking.
  if (!found.marked || found.version < FormatVersion) {
    const std::string mark =
        fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT", kCreateTable,
                    ApplicationId, FormatVersion);
    char* message = nullptr;
    if (sqlite3_exec(_db, mark.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = Reason(_db, message ? message : sqlite3_errmsg(_db));
      sqlite3_free(message);
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      Fail(reason);
    }
  }

  auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
      Fail(Reason(_db, sqlite3_errmsg(_db)));
  };
  prepare("SELECT kind, value FROM prefs WHERE key = ?1", &_get);
  prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
      &_upsert);
  prepare("DELETE FROM prefs WHERE key = ?1", &_delete);
  prepare("DELETE FROM prefs", &_deleteAll);
  prepare("PRAGMA wal_checkpoint(FULL)", &_checkpoint);
  prepare(
      "INSERT INTO prefs (key, kind, value) SELECT ?2, kind, value FROM prefs WHERE key = ?1 "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
      &_copy);
  prepare("BEGIN IMMEDIATE", &_begin);
  prepare("COMMIT", &_commit);
  prepare("ROLLBACK", &_rollback);
}

void SQLitePrefsStore::Close() noexcept {
  for (sqlite3_stmt** statement :
       {&_get, &_upsert, &_delete, &_deleteAll, &_checkpoint, &_copy, &_begin, &_commit, &_rollback}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // The last connection to close also folds the write-ahead log back and removes it.
  sqlite3_close(_db);
  _db = nullptr;
}

sqlite3_stmt* SQLitePrefsStore::BeginUpsert(std::string_view key, Kind kind) {
  BindText(_upsert, 1, key);
  sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
  return _upsert;
}

void SQLitePrefsStore::RunWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
  ResetOnExit reset{statement};
  if (sqlite3_step(statement) != SQLITE_DONE) {
    Log::Error(fmt::format("Could not {} '{}' in the save '{}': {}", action, key, _path.string(), sqlite3_errmsg(_db)));
    if (_inTransaction) _writeFailed = true;
  }
}

bool SQLitePrefsStore::Transaction(const std::function<void()>& writes) {
  if (_inTransaction) {
    writes();
    return !_writeFailed;
  }
  auto step = [](sqlite3_stmt* statement) {
    ResetOnExit reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE;
  };
  if (!step(_begin)) {
    Log::Error(fmt::format("Could not begin a transaction in the save '{}': {}", _path.string(), sqlite3_errmsg(_db)));
    return false;
  }
  _inTransaction = true;
  _writeFailed = false;
  auto rollBack = [&] {
    _inTransaction = false;
    // A failed COMMIT or statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(_db)) step(_rollback);
  };
  try {
    writes();
  } catch (...) {
    rollBack();
    throw;
  }
  if (_writeFailed) {
    rollBack();
    Log::Error(fmt::format("A write failed in a transaction on the save '{}'; none of it was stored.", _path.string()));
    return false;
  }
  if (!step(_commit)) {
    Log::Error(fmt::format("Could not commit a transaction in the save '{}': {}", _path.string(), sqlite3_errmsg(_db)));
    rollBack();
    return false;
  }
  _inTransaction = false;
  return true;
}

bool SQLitePrefsStore::Lookup(std::string_view key) const {
  BindText(_get, 1, key);
  const int rc = sqlite3_step(_get);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    Log::Error(fmt::format("Could not read '{}' from the save '{}': {}", key, _path.string(), sqlite3_errmsg(_db)));
  return false;
}

void SQLitePrefsStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* statement = BeginUpsert(key, Kind::Int);
  sqlite3_bind_int(statement, 3, value);
  RunWrite(statement, "save", key);
}

int SQLitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
  ResetOnExit reset{_get};
  if (!Lookup(key) || sqlite3_column_int(_get, 0) != static_cast<int>(Kind::Int) ||
      sqlite3_column_type(_get, 1) != SQLITE_INTEGER)
    return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(_get, 1);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(value);
}

void SQLitePrefsStore::SetFloat(std::string_view key, float value) {
  sqlite3_stmt* statement = BeginUpsert(key, Kind::Float);
  // sqlite stores NaN as NULL; GetFloat reads NULL back as NaN.
  sqlite3_bind_double(statement, 3, value);
  RunWrite(statement, "save", key);
}

float SQLitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  ResetOnExit reset{_get};
  if (!Lookup(key) || sqlite3_column_int(_get, 0) != static_cast<int>(Kind::Float)) return defaultValue;
  switch (sqlite3_column_type(_get, 1)) {
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(_get, 1));
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return defaultValue;
  }
}

void SQLitePrefsStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* statement = BeginUpsert(key, Kind::String);
  BindText(statement, 3, value);
  RunWrite(statement, "save", key);
}

std::string SQLitePrefsStore::GetString(std::string_view key, std::string defaultValue) const {
  ResetOnExit reset{_get};
  if (!Lookup(key) || sqlite3_column_int(_get, 0) != static_cast<int>(Kind::String) ||
      sqlite3_column_type(_get, 1) != SQLITE_TEXT)
    return defaultValue;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 1));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_get, 1))) : std::string();
}

bool SQLitePrefsStore::HasKey(std::string_view key) const {
  ResetOnExit reset{_get};
  return Lookup(key);
}

void SQLitePrefsStore::DeleteKey(std::string_view key) {
  BindText(_delete, 1, key);
  RunWrite(_delete, "delete", key);
}

void SQLitePrefsStore::DeleteAll() {
  RunWrite(_deleteAll, "delete", "every key");
}

void SQLitePrefsStore::CopyKey(std::string_view from, std::string_view to) {
  BindText(_copy, 1, from);
  BindText(_copy, 2, to);
  RunWrite(_copy, "copy", from);
}

std::vector<PrefsRecord> SQLitePrefsStore::Records() const {
  std::vector<PrefsRecord> records;
  sqlite3_stmt* statement = nullptr;
  // Binary collation is byte order, the same order std::string compares in.
  int rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &statement, nullptr);
  auto text = [statement](int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
  };
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    PrefsRecord& record = records.emplace_back();
    record.key = text(0);
    const int kind = sqlite3_column_int(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER)
      record.value = static_cast<int>(sqlite3_column_int64(statement, 2));
    else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_FLOAT)
      record.value = static_cast<float>(sqlite3_column_double(statement, 2));
    else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL)
      record.value = std::numeric_limits<float>::quiet_NaN();
    else
      // A string, or a value of another kind than its record says: its text.
      record.value = text(2);
    if (rc == SQLITE_ROW) rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE)
    Log::Error(fmt::format("Could not list the save '{}': {}", _path.string(), sqlite3_errmsg(_db)));
  sqlite3_finalize(statement);
  return records;
}

void SQLitePrefsStore::Save() {
  Checkpoint();
}

bool SQLitePrefsStore::Checkpoint() {
  ResetOnExit reset{_checkpoint};
  // One row: (busy, frames in the log, frames copied); busy means another connection held it up.
  if (sqlite3_step(_checkpoint) != SQLITE_ROW) {
    Log::Error(fmt::format("Could not checkpoint the save '{}': {}", _path.string(), sqlite3_errmsg(_db)));
    return false;
  }
  if (sqlite3_column_int(_checkpoint, 0) != 0) {
    Log::Warning(
        fmt::format("Could not finish checkpointing the save '{}': another process is using it.", _path.string()));
    return false;
  }
  return true;
}

}  // namespace Engine
