#pragma once
// The game's save: a PrefsStore in one SQLite file. Every setter is its own committed transaction
// in WAL mode (unless it runs inside Transaction()), so a killed process loses at most the write in progress. The
// automatic WAL checkpoint is off because it stalls the committing write for several milliseconds; the game calls
// Checkpoint() (or Save()) at safe points instead: level load, pause, quit.
//
// A save is marked as ours in its header: `application_id` = ApplicationId and `user_version` =
// the format it was written in. A new file or an empty database becomes ours; a save written
// before the mark (our `prefs` table and nothing else, no application id) is adopted and marked.
// Anything else is refused untouched: another program's database, a format newer than this game
// reads. One running game holds a save at a time (SaveLock).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Store/PrefsStore.h"
#include "engine/Store/SaveLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SQLitePrefsStore final : public PrefsStore {
public:
  // "Chop" in the database header, so tools (and we) can tell our saves from other databases.
  static constexpr std::int32_t ApplicationId = 0x43686F70;
  // The layout of the save this game writes. An older save is brought up to it when opened (the
  // place for migrations); a newer one is refused.
  static constexpr std::int32_t FormatVersion = 1;

  // Opens or creates the save at `path`, creating missing parent folders. Throws StoreError,
  // naming the path and the reason, when the path is not a usable save (not a SQLite database,
  // a folder, not readable and writable, damaged, another program's database, a newer format, a
  // `prefs` table of another shape, in use by another running game or locked by another
  // program); such a path is left exactly as it was, with nothing created beside it.
  explicit SQLitePrefsStore(std::filesystem::path path);
  // Throws what the constructor would throw for a path it refuses, without creating or changing
  // anything, so a caller can refuse a save before writing anything beside it (the log).
  static void Check(const std::filesystem::path& path);
  // Checkpoints, so the save is durable after a clean shutdown.
  ~SQLitePrefsStore() override;
  SQLitePrefsStore(const SQLitePrefsStore&) = delete;
  SQLitePrefsStore& operator=(const SQLitePrefsStore&) = delete;

  void SetInt(std::string_view key, int value) override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string defaultValue = "") const override;

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void CopyKey(std::string_view from, std::string_view to) override;
  [[nodiscard]] std::vector<PrefsRecord> Records() const override;

  // BEGIN IMMEDIATE ... COMMIT around `writes`; a write that fails inside rolls all of them back.
  bool Transaction(const std::function<void()>& writes) override;

  // Same as Checkpoint().
  void Save() override;
  // Copies the write-ahead log into the database file and syncs both (durable against power
  // loss). Takes a few milliseconds after many writes: call it where a stall cannot be seen.
  // False, with the reason logged, when it could not complete.
  bool Checkpoint();

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };

  struct Inspection;
  // The checks that decide whether `path` may be opened, made without writing anything. Locks
  // `lock` when a lock file exists (so that a save in use says so).
  [[nodiscard]] static Inspection Inspect(const std::filesystem::path& path, SaveLock& lock);
  [[noreturn]] static void Fail(const std::filesystem::path& path, const std::string& reason);
  void Open();
  void Close() noexcept;
  [[noreturn]] void Fail(const std::string& reason) const;
  // Binds key and kind on the upsert; the caller binds the value and runs it.
  [[nodiscard]] sqlite3_stmt* BeginUpsert(std::string_view key, Kind kind);
  // Steps the lookup for `key`; true with the row ready on `_get` (reset by the caller).
  [[nodiscard]] bool Lookup(std::string_view key) const;
  // Steps a write to completion and resets it; failures are logged, never thrown.
  void RunWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key);

  std::filesystem::path _path;
  sqlite3* _db = nullptr;
  // Prepared once, for the life of the store.
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _checkpoint = nullptr;
  sqlite3_stmt* _copy = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  // Inside Transaction(): whether a write has failed since it began.
  bool _inTransaction = false;
  bool _writeFailed = false;
  SaveLock _lock;
};

}  // namespace Engine
