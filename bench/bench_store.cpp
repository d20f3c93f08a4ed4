// The save's write cost: one 200-byte string upsert through PrefsStore, against the same upsert
// on a raw prepared statement (same table, same pragmas) as the baseline measured in this run,
// and the worst single write of a long stream, which must stay under a frame's budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>
#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"

#include "engine/Store/SQLitePrefsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 100;
// Checkpoint this often (outside the timing) so the log stays the size a play session sees
// between safe points instead of growing with the iteration count.
constexpr int kCheckpointEvery = 1000;

const fs::path& BenchFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "chopsaurus-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (int i = 0; i < kKeyCount; ++i) made.push_back("player.progress." + std::to_string(i));
    return made;
  }();
  return keys;
}

const std::string kValue(200, 'v');

void CheckSqlite(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
  }
}

// The baseline: the store's table and pragmas, driven directly.
class RawUpsert {
public:
  explicit RawUpsert(const fs::path& path) {
    CheckSqlite(sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), _db, "open");
    CheckSqlite(sqlite3_exec(_db,
                             "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                             "PRAGMA busy_timeout=20;"
                             "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY)"
                             " STRICT, WITHOUT ROWID",
                             nullptr, nullptr, nullptr),
                _db, "setup");
    CheckSqlite(sqlite3_prepare_v3(_db,
                                   "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO "
                                   "UPDATE SET kind = excluded.kind, value = excluded.value",
                                   -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr),
                _db, "prepare");
  }
  ~RawUpsert() {
    sqlite3_finalize(_upsert);
    sqlite3_close(_db);
  }

  void Write(const std::string& key, const std::string& value) {
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, 2);
    sqlite3_bind_text(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    CheckSqlite(sqlite3_step(_upsert), _db, "upsert");
    sqlite3_reset(_upsert);
  }
  void Checkpoint() {
    CheckSqlite(sqlite3_exec(_db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr), _db, "checkpoint");
  }

private:
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
};

void BM_StoreSetString(benchmark::State& state) {
  auto store = std::make_unique<Engine::SQLitePrefsStore>(BenchFolder() / "store.sqlite3");
  Engine::PrefsStore& prefs = *store;  // through the interface, as the game calls it
  std::size_t i = 0;
  for (auto _ : state) {
    prefs.SetString(Keys()[i % kKeyCount], kValue);
    if (++i % kCheckpointEvery == 0) {
      state.PauseTiming();
      store->Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StoreSetString);

void BM_RawUpsert(benchmark::State& state) {
  RawUpsert raw(BenchFolder() / "raw.sqlite3");
  std::size_t i = 0;
  for (auto _ : state) {
    raw.Write(Keys()[i % kKeyCount], kValue);
    if (++i % kCheckpointEvery == 0) {
      state.PauseTiming();
      raw.Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RawUpsert);

// 10,000 writes in a row with no checkpoint between them, as in a long stretch of play; each
// write timed on its own. `keys` 0 cycles over the 100 keys, 1 writes a new key every time.
void BM_StoreWriteTail(benchmark::State& state) {
  constexpr int kWrites = 10000;
  const bool freshKeys = state.range(0) == 1;
  std::vector<double> micros(kWrites);
  for (auto _ : state) {
    const fs::path path = BenchFolder() / (freshKeys ? "tail-fresh.sqlite3" : "tail.sqlite3");
    Engine::SQLitePrefsStore store(path);
    Engine::PrefsStore& prefs = store;
    for (int i = 0; i < kWrites; ++i) {
      const std::string key =
          freshKeys ? "fresh." + std::to_string(i) : Keys()[static_cast<std::size_t>(i % kKeyCount)];
      const auto start = std::chrono::steady_clock::now();
      prefs.SetString(key, kValue);
      micros[static_cast<std::size_t>(i)] =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
  state.counters["max_us"] = sorted.back();
  state.counters["p999_us"] = at(0.999);
  state.counters["p99_us"] = at(0.99);
  state.counters["p50_us"] = at(0.5);
  state.counters["first_us"] = micros.front();
  state.counters["over_1ms"] =
      static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 1000.0; }));
}
BENCHMARK(BM_StoreWriteTail)->ArgName("fresh")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .before =
                                    [&] {
                                      std::printf("databases in %s\n", BenchFolder().c_str());
                                      return true;
                                    },
                                .after =
                                    [&] {
                                      reporter.PrintRatio("BM_StoreSetString", "BM_RawUpsert");
                                      std::error_code ec;
                                      fs::remove_all(BenchFolder(), ec);
                                    },
                            });
}
