#pragma once
// The game's save: a PrefsStore in one SQLite file. Every setter is its own committed transaction
// in WAL mode, so a killed process loses at most the write in progress. The automatic WAL
// checkpoint is off because it stalls the committing write for several milliseconds; the game
// calls Checkpoint() (or Save()) at safe points instead: level load, pause, quit.
#include <filesystem>
#include <string>

#include "engine/Store/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SQLitePrefsStore final : public PrefsStore {
public:
  // Opens or creates the save at `path`, creating missing parent folders. Throws StoreError,
  // naming the path and the reason, when the path is not a usable save (not a SQLite database,
  // a folder, not readable and writable, damaged, or a `prefs` table of another shape); such a
  // file is left exactly as it was.
  explicit SQLitePrefsStore(std::filesystem::path path);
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
  [[nodiscard]] std::vector<PrefsRecord> Records() const override;

  // Same as Checkpoint().
  void Save() override;
  // Copies the write-ahead log into the database file and syncs both (durable against power
  // loss). Takes a few milliseconds after many writes: call it where a stall cannot be seen.
  // False, with the reason logged, when it could not complete.
  bool Checkpoint();

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };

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
};

}  // namespace Engine
