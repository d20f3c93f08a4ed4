#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Content/Validate.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;
using namespace Infrastructure;

constexpr const char* kCheckedBefore = "Content: checked before";
constexpr const char* kTouched = "Data/Levels/HubStart.json";

// Sessions over a copy of the shipped content, with their saves in folders of this test's own.
class ContentStampTest : public ::testing::Test {
protected:
  ContentStampTest() {
    fs::copy(fs::path(CHOPSAURUS_SOURCE_DIR) / "content", content.root(), fs::copy_options::recursive);
    saves = fs::temp_directory_path() / ("chopsaurus-stamp-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(saves);
  }
  ~ContentStampTest() override { fs::remove_all(saves); }

  SessionOptions Options(const std::string& folder) const {
    SessionOptions options;
    options.contentRoot = content.root();
    options.savePath = saves / folder / "save.sqlite3";
    return options;
  }
  fs::path Stamp(const std::string& folder) const { return GameSession::ContentStampPath(Options(folder).savePath); }

  struct Opened {
    bool started = false;
    bool checkedBefore = false;  // it said it skipped validation
    std::vector<std::string> faults;
  };
  Opened Open(const std::string& folder) const {
    Engine::LogCapture log;
    Opened opened;
    try {
      GameSession session(Options(folder));
      opened.started = true;
    } catch (const ContentFaults& f) {
      opened.faults = f.faults;
    }
    opened.checkedBefore = log.CountContaining(kCheckedBefore) > 0;
    return opened;
  }

  TestSupport::TempContent content;
  fs::path saves;
};

TEST_F(ContentStampTest, ContentIsValidatedAgainWhenItOrTheStampChanges) {
  const Opened first = Open("a");
  ASSERT_TRUE(first.started);
  EXPECT_FALSE(first.checkedBefore);
  ASSERT_TRUE(fs::exists(Stamp("a")));

  const fs::path touched = content.root() / kTouched;
  struct Case {
    const char* name;
    std::function<void()> change;
    bool validatesAgain;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, false},
      {"a file's time changed, not its bytes",
       [&] { fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(5)); }, true},
      {"a file's size changed, not its time",
       [&] {
         const auto time = fs::last_write_time(touched);
         std::ofstream(touched, std::ios::app) << "\n";
         fs::last_write_time(touched, time);
       },
       true},
      {"a file added", [&] { content.Write("Data/Extra.json", R"({ "$type": "IntVariable", "value": 1 })"); }, true},
      {"the stamp is corrupt", [&] { std::ofstream(Stamp("a"), std::ios::trunc) << "chopsaurus content st"; }, true},
      {"the stamp is gone", [&] { fs::remove(Stamp("a")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const Opened opened = Open("a");
    EXPECT_TRUE(opened.started);
    EXPECT_EQ(opened.checkedBefore, !c.validatesAgain);
    // A clean validation stamps the content as it now is.
    EXPECT_TRUE(Open("a").checkedBefore);
  }
  // A save without a folder of its own stamped is checked in full.
  EXPECT_FALSE(Open("b").checkedBefore);
}

TEST_F(ContentStampTest, AFileBrokenAfterTheStampIsReportedAsAFullValidationReportsIt) {
  ASSERT_TRUE(Open("a").started);
  const fs::path touched = content.root() / kTouched;
  std::string original;
  {
    std::ifstream in(touched);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  content.Write(kTouched, R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Levels/Nowhere" } })");
  std::vector<std::string> expected;
  for (const auto& e : Engine::ValidateContent(content.root())) expected.push_back(e.ToString());
  ASSERT_FALSE(expected.empty());

  for (int attempt = 0; attempt < 2; ++attempt) {  // a failed validation writes no stamp
    const Opened opened = Open("a");
    EXPECT_FALSE(opened.started);
    EXPECT_FALSE(opened.checkedBefore);
    EXPECT_EQ(opened.faults, expected);
  }
  content.Write(kTouched, original);
  EXPECT_TRUE(Open("a").started);
  EXPECT_TRUE(Open("a").checkedBefore);
}

// A change the fingerprint cannot see (same size, same time) is met only as the game loads the
// file: the fault is logged with its file and field, and the level does not load, as with any
// level data that cannot load.
TEST_F(ContentStampTest, AFaultMetWhileLoadingOnDemandIsLoggedAndTheGameCarriesOn) {
  ASSERT_TRUE(Open("a").started);
  const fs::path touched = content.root() / kTouched;
  const auto size = fs::file_size(touched);
  const auto time = fs::last_write_time(touched);
  std::string broken = R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Levels/Nowhere" })";
  ASSERT_LT(broken.size() + 1, size);
  broken += std::string(size - broken.size() - 1, ' ') + "}";
  content.Write(kTouched, broken);
  fs::last_write_time(touched, time);

  Engine::LogCapture log;
  GameSession session(Options("a"));
  EXPECT_GT(log.CountContaining(kCheckedBefore), 0);
  session.Start();
  session.StepFrames(120);
  EXPECT_GT(log.CountContaining(
                "Content fault: Data/Levels/HubStart.json: levelPrefab: reference \"Prefabs/Levels/Nowhere\""),
            0);
  EXPECT_NE(session.CurrentStateName(), "GameLoopState");
}

// Loading each asset when the game first asks for it must give the game the same objects as
// loading everything first: the same run, to the same state.
TEST_F(ContentStampTest, AStartFromStampedContentPlaysAsAStartAfterValidation) {
  auto play = [&](const std::string& folder) {
    Engine::LogCapture log;
    GameSession session(Options(folder));
    session.Start();
    EXPECT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600));
    session.StepFrames(120);
    return std::pair(log.CountContaining(kCheckedBefore) > 0, session.StateHash());
  };
  const auto [checkedFirst, validatedHash] = play("validated");
  EXPECT_FALSE(checkedFirst);
  // The stamp stands for the content, not for one save: a new save with it skips validation.
  fs::create_directories(saves / "stamped");
  fs::copy_file(Stamp("validated"), Stamp("stamped"));
  const auto [checkedSecond, stampedHash] = play("stamped");
  EXPECT_TRUE(checkedSecond);
  EXPECT_EQ(stampedHash, validatedHash);
}

}  // namespace
