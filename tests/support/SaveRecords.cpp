/*
 * Reads the `prefs` table of a SQLite file into a map, and turns lists of content faults into text
 * or a yes/no answer.
 */
#include "tests/support/SaveRecords.h"

#include <sqlite3.h>

namespace TestSupport {

std::map<std::string, std::string> ReadSaveRecords(const std::filesystem::path& file) {
  std::map<std::string, std::string> records;
  sqlite3* db = nullptr;
  // Read-only mode never creates a missing file; a failed open or prepare gives an empty map, just
  // as an empty table does.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &query, nullptr) == SQLITE_OK)
      while (sqlite3_step(query) == SQLITE_ROW) {
        // SQL NULL arrives as a null pointer, which std::string cannot take, so it is stored as
        // empty text.
        const auto* text = sqlite3_column_text(query, 1);
        records[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            text ? reinterpret_cast<const char*>(text) : "";
      }
    // The statement must go before the connection, which sqlite3_close refuses to close while
    // statements remain.
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return records;
}

std::string Dump(const std::vector<Engine::ContentError>& faults) {
  std::string text;
  for (const auto& f : faults) text += f.ToString() + "\n";
  return text;
}

bool HasFault(const std::vector<Engine::ContentError>& faults, const std::string& file, const std::string& path,
              const std::string& part) {
  for (const auto& f : faults)
    if (f.file == file && f.path == path && f.message.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace TestSupport
