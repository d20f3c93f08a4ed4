// The save as the built `chopsaurus` uses it: one running game per save, a killed game never
// blocks the next, and a refused save is left exactly as it was, with no log or lock beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/Store/SQLitePrefsStore.h"
#include "tests/engine/Store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

class SaveProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* bin = std::getenv("CHOPSAURUS_BIN");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "CHOPSAURUS_BIN is not set (run through ctest)";
    program = bin;
  }

  // Starts `chopsaurus play --headless ARGS...` with its output (both streams) going to `outFd`.
  pid_t Start(const std::vector<std::string>& args, int outFd) {
    const pid_t child = fork();
    if (child != 0) return child;
    dup2(outFd, STDOUT_FILENO);
    dup2(outFd, STDERR_FILENO);
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    std::vector<std::string> all = {program, "play", "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }

  struct Result {
    int exitCode = -1;
    std::string out;
  };
  Result Run(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = Start(args, fds[1]);
    close(fds[1]);
    Result result;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
      result.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  std::string program;
  StoreTest::TempFolder folder;
};

// Whether some process holds the save's lock (we cannot take it).
bool LockHeld(const fs::path& save) {
  const int fd = open(Engine::SaveLock::PathFor(save).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

TEST_F(SaveProgramTest, ASecondGameOnTheSaveIsRefusedAndAKilledGameNeverBlocksTheNext) {
  const fs::path save = folder / "save.sqlite3";
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t first = Start({"--frames", "1000000000", "--save", save.string()}, quiet);
  close(quiet);
  ASSERT_GT(first, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!LockHeld(save) && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first game ended early";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(LockHeld(save)) << "the first game never took the save";

  const Result second = Run({"--frames", "10", "--save", save.string()});
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_EQ(second.out, "save in use by another running game (" + save.string() + ")\n");

  kill(first, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(fs::exists(Engine::SaveLock::PathFor(save))) << "a killed game leaves its lock file";

  const Result third = Run({"--frames", "10", "--save", save.string()});
  EXPECT_EQ(third.exitCode, 0) << third.out;
  EXPECT_NE(third.out.find("summary:"), std::string::npos) << third.out;
}

void MakeDatabase(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST_F(SaveProgramTest, ARefusedSaveIsLeftAsItWasWithNothingBesideIt) {
  struct Refused {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Refused> cases = {
      {"another program's database in WAL mode",
       [](const fs::path& p) {
         MakeDatabase(p, "PRAGMA journal_mode=WAL; CREATE TABLE foo (a); INSERT INTO foo VALUES (1)");
       }},
      {"a save of a newer format",
       [](const fs::path& p) {
         MakeDatabase(p, "PRAGMA application_id = " + std::to_string(Engine::SQLitePrefsStore::ApplicationId) +
                             "; PRAGMA user_version = 99; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT "
                             "NULL, value ANY) STRICT, WITHOUT ROWID");
       }},
      {"a text file", [](const fs::path& p) { StoreTest::WriteBytes(p, "not a save\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path saves = folder / "saves";
    fs::remove_all(saves);
    fs::create_directory(saves);
    const fs::path save = saves / "save.sqlite3";
    c.make(save);
    const StoreTest::FolderPicture before = StoreTest::Picture(saves);
    const Result r = Run({"--frames", "10", "--save", save.string()});
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(save.string()), std::string::npos) << r.out;
    EXPECT_TRUE(StoreTest::Picture(saves) == before) << "the folder changed";
  }
}

// A device is not a save; as root the game could create files in /dev, so it must not try.
TEST_F(SaveProgramTest, ADeviceAsTheSaveGetsNoLogBesideIt) {
  const fs::path log = "/dev/chopsaurus.log";
  const fs::path lock = "/dev/full.lock";
  if (fs::exists(log) || fs::exists(lock)) GTEST_SKIP() << log << " or " << lock << " is already there";
  const Result r = Run({"--frames", "10", "--save", "/dev/full"});
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("/dev/full"), std::string::npos) << r.out;
  std::error_code ec;
  EXPECT_FALSE(fs::exists(log)) << "the log was opened before the save was checked";
  EXPECT_FALSE(fs::exists(lock));
  fs::remove(log, ec);
  fs::remove(lock, ec);
}

// The stock's kind `index` (Wood 0, Rock 1) and what the home site holds delivered of it, as saved.
struct Paid {
  int stock = -1;
  int delivered = -1;
};
Paid ReadPaid(const fs::path& save, int index, const std::string& remainingKey, int price) {
  Engine::SQLitePrefsStore store(save);
  Paid paid;
  const auto record = nlohmann::json::parse(store.GetString("PlayerResourcesNew", "{}"), nullptr, false);
  if (record.is_object() && record.contains("values")) paid.stock = record["values"][index].get<int>();
  paid.delivered = price - store.GetInt(remainingKey, price);
  return paid;
}

// Killed while delivery pickups fly to the home site, the game keeps, per kind, stock + delivered
// equal to the stock it held before the first throw: the stock's decrease and the site's credit
// are stored together when a pickup arrives, and nothing is booked in the save before.
TEST_F(SaveProgramTest, AGameKilledWhileDeliveriesFlyLosesAndDoublesNothing) {
  const fs::path save = folder / "save.sqlite3";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t game =
      Start({"--autoplay", "--seconds", "600", "--seed", "7", "--log-level", "debug", "--save", save.string()}, fds[1]);
  close(fds[1]);
  const std::string mark = "Delivery thrown: Wood ";
  std::string out;
  int heldBefore = -1;
  int throws = 0;
  char buffer[4096];
  for (ssize_t n; throws < 2 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
      const std::size_t line = out.find('\n', at);
      if (line == std::string::npos) break;
      if (++throws == 1) heldBefore = std::stoi(out.substr(out.find("(held ", at) + 6));
    }
    if (throws >= 2)
      kill(game, SIGKILL);  // the second pickup has just left the player
    else
      out.erase(0, out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
  }
  kill(game, SIGKILL);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before it delivered:\n" << out;
  ASSERT_GT(heldBefore, 0);

  const Paid killed = ReadPaid(save, 0, "MainBuildingConstructionStageRemaining0Wood", 20);
  EXPECT_EQ(killed.stock + killed.delivered, heldBefore)
      << "stock " << killed.stock << ", delivered " << killed.delivered;
  // The restarted game opens the same save and agrees.
  const Result again = Run({"--frames", "30", "--save", save.string()});
  ASSERT_EQ(again.exitCode, 0) << again.out;
  const Paid restarted = ReadPaid(save, 0, "MainBuildingConstructionStageRemaining0Wood", 20);
  EXPECT_EQ(restarted.stock, killed.stock);
  EXPECT_EQ(restarted.delivered, killed.delivered);
  std::printf("killed with %d wood delivered of %d held, %d in stock\n", killed.delivered, heldBefore, killed.stock);
}

}  // namespace
