// A save must survive the game being killed at any moment, losing at most the write in
// progress. A child process writes a stream of keys and reports each one only after the setter
// returned; the parent kills it mid-stream and checks every reported write is in the file.
#include <csignal>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Store/SQLitePrefsStore.h"
#include "tests/engine/Store/StoreTestSupport.h"

namespace {

using Engine::SQLitePrefsStore;

std::string Key(std::uint32_t i) {
  return "k" + std::to_string(i);
}

// Write i cycles through the three kinds so each kind's write path is killed at some point.
void WriteEntry(SQLitePrefsStore& store, std::uint32_t i) {
  switch (i % 3) {
    case 0:
      store.SetInt(Key(i), static_cast<int>(i) * 31 - 7);
      break;
    case 1:
      store.SetFloat(Key(i), static_cast<float>(i) * 0.5f);
      break;
    default:
      store.SetString(Key(i), "entry-" + std::to_string(i) + std::string(150, 's'));
      break;
  }
}

::testing::AssertionResult HasEntry(const SQLitePrefsStore& store, std::uint32_t i) {
  bool same = false;
  switch (i % 3) {
    case 0:
      same = store.GetInt(Key(i), -1) == static_cast<int>(i) * 31 - 7;
      break;
    case 1:
      same = store.GetFloat(Key(i), -1.0f) == static_cast<float>(i) * 0.5f;
      break;
    default:
      same = store.GetString(Key(i)) == "entry-" + std::to_string(i) + std::string(150, 's');
      break;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Key(i) << (store.HasKey(Key(i)) ? " has a wrong value" : " is missing");
}

// Never returns: a forked child must not run the parent's test machinery or destructors.
[[noreturn]] void RunWriter(const std::filesystem::path& path, std::uint32_t first, int reportFd) {
  try {
    SQLitePrefsStore store(path);
    for (std::uint32_t i = first;; ++i) {
      WriteEntry(store, i);
      if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
  } catch (...) {
    _exit(3);
  }
}

// Reads reports until `wanted` arrived (or the pipe closed); checks they come in order.
std::uint32_t ReadReports(int fd, std::uint32_t next, std::uint32_t wanted, std::uint32_t& received) {
  std::uint32_t index = 0;
  std::size_t have = 0;
  while (received < wanted) {
    const ssize_t got = read(fd, reinterpret_cast<char*>(&index) + have, sizeof index - have);
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
    if (have < sizeof index) continue;
    have = 0;
    EXPECT_EQ(index, next) << "reports out of order";
    next = index + 1;
    ++received;
  }
  return next;
}

TEST(SQLitePrefsStoreCrash, KilledWriterLosesAtMostTheWriteInProgress) {
  StoreTest::TempFolder folder;
  const auto path = folder / "save.sqlite3";
  std::uint32_t next = 0;  // first index not yet reported committed

  // Several kills at different points of the stream, each followed by a reopen of the same file.
  for (std::uint32_t round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(path, next, fds[1]);
    }
    close(fds[1]);

    const std::uint32_t first = next;
    std::uint32_t received = 0;
    const std::uint32_t wanted = 300 + 150 * round;
    next = ReadReports(fds[0], next, wanted, received);
    ASSERT_EQ(received, wanted) << "the writer stopped early";
    kill(child, SIGKILL);
    // Reports written between our last read and the kill are commits too.
    next = ReadReports(fds[0], next, UINT32_MAX, received);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited with status " << status;

    SQLitePrefsStore store(path);
    for (std::uint32_t i = 0; i < next; ++i)
      ASSERT_TRUE(HasEntry(store, i)) << "round " << round << ", started at " << first;
    // Write `next` may have committed unreported; nothing after it can have started.
    if (store.HasKey(Key(next))) {
      EXPECT_TRUE(HasEntry(store, next));
    }
    EXPECT_FALSE(store.HasKey(Key(next + 1)));
    // The next round continues after whatever this one got through.
    if (store.HasKey(Key(next))) ++next;
  }
}

// A child moves one unit at a time from "stock" to "credit" in one transaction each and reports
// every commit; killed at any moment, the reopened save still holds the total, and at least the
// reported moves.
TEST(SQLitePrefsStoreCrash, AKilledTransactionStoresAllOfItOrNothing) {
  StoreTest::TempFolder folder;
  const auto path = folder / "save.sqlite3";
  constexpr int Total = 1000000;
  {
    SQLitePrefsStore store(path);
    store.SetInt("stock", Total);
    store.SetInt("credit", 0);
  }
  int creditBefore = 0;
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      try {
        SQLitePrefsStore store(path);
        for (std::uint32_t i = 0;; ++i) {
          if (!store.Transaction([&] {
                store.SetInt("stock", store.GetInt("stock") - 1);
                store.SetInt("credit", store.GetInt("credit") + 1);
              }))
            _exit(4);
          if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
      } catch (...) {
        _exit(3);
      }
    }
    close(fds[1]);
    std::uint32_t received = 0;
    std::uint32_t next = 0;
    next = ReadReports(fds[0], next, 200 + 100 * static_cast<std::uint32_t>(round), received);
    kill(child, SIGKILL);
    next = ReadReports(fds[0], next, UINT32_MAX, received);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited with status " << status;

    SQLitePrefsStore store(path);
    const int credit = store.GetInt("credit", -1);
    EXPECT_EQ(store.GetInt("stock", -1) + credit, Total) << "round " << round;
    // Every reported move is in; at most the one in progress beyond them.
    EXPECT_GE(credit, creditBefore + static_cast<int>(received)) << "round " << round;
    EXPECT_LE(credit, creditBefore + static_cast<int>(received) + 1) << "round " << round;
    creditBefore = credit;
  }
}

}  // namespace
