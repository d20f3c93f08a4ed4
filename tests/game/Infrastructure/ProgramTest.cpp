// The program as users run it: a child process of the built `chopsaurus`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/support/Program.h"

namespace {
namespace fs = std::filesystem;

struct Result {
  int exitCode;
  std::string out;  // stdout and stderr together
};

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* bin = std::getenv("CHOPSAURUS_BIN");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "CHOPSAURUS_BIN is not set (run through ctest)";
    program = bin;
    dir = fs::temp_directory_path() / ("chopsaurus-program-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  Result Run(const std::string& args) {
    const TestSupport::ProgramResult r = TestSupport::RunProgram(program, args, dir);
    return {r.exitCode, r.out + r.err};
  }
  std::string program;
  fs::path dir;
};

TEST_F(ProgramTest, HeadlessPlayPrintsTheSummaryAndUsesTheDefaultSave) {
  Result r = Run("play --headless --frames 120 --seed 3");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("summary: state=GameLoopState level=Hub frames=120 game_time=2.00"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "xdg/chopsaurus/save.sqlite3"));
  EXPECT_TRUE(fs::exists(dir / "xdg/chopsaurus/chopsaurus.log"));
}

TEST_F(ProgramTest, ASaveThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
  const fs::path notes = dir / "notes.txt";
  {
    std::ofstream out(notes);
    out << "my notes, not a save\n";
  }
  Result r = Run("play --headless --frames 10 --save '" + notes.string() + "'");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find(notes.string()), std::string::npos) << r.out;
  std::ifstream in(notes);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "my notes, not a save\n");
}

TEST_F(ProgramTest, ValidateContentListsEveryFaultAndPlayRefusesTheSameContent) {
  fs::create_directories(dir / "content/Data");
  {
    std::ofstream a(dir / "content/Data/Broken.json");
    a << R"({ "$type": "NoSuchType" })";
    std::ofstream b(dir / "content/Data/Bad.json");
    b << "{ not json";
  }
  Result v = Run("validate-content --content '" + (dir / "content").string() + "'");
  EXPECT_NE(v.exitCode, 0);
  EXPECT_NE(v.out.find("Data/Broken.json"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("Data/Bad.json"), std::string::npos) << v.out;
  Result p = Run("play --headless --frames 10 --content '" + (dir / "content").string() + "'");
  EXPECT_NE(p.exitCode, 0);
  EXPECT_NE(p.out.find("Data/Broken.json"), std::string::npos) << p.out;
  EXPECT_EQ(p.out.find("summary:"), std::string::npos);
}

TEST_F(ProgramTest, ShippedContentValidates) {
  Result r = Run("validate-content");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace

// The number after `name=` in the summary line ("Wood:12" -> 12, "hp=90/100" -> 90), -1 when absent.
int SummaryNumber(const std::string& out, const std::string& name) {
  const std::size_t line = out.rfind("summary: ");
  if (line == std::string::npos) return -1;
  const std::size_t at = out.find(name, line);
  if (at == std::string::npos) return -1;
  return std::atoi(out.c_str() + at + name.size());
}

TEST_F(ProgramTest, TheSandboxForestIsGatheredAndAHurtPlayerIsStillHurtInTheNextRun) {
  const std::string save = (dir / "slice.sqlite3").string();
  Result first =
      Run("play --headless --level Data/Levels/SandboxForest --autogather --seconds 120 --save '" + save + "'");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const int wood = SummaryNumber(first.out, "Wood:");
  const int rock = SummaryNumber(first.out, "Rock:");
  const int hp = SummaryNumber(first.out, "hp=");
  EXPECT_GT(wood, 0) << first.out;
  EXPECT_GT(rock, 0) << first.out;
  EXPECT_GT(hp, 0) << first.out;
  EXPECT_LT(hp, 100) << "the raptor bit the player: " << first.out;

  // A second process on the same save: the gains and the wounds are still there.
  Result second = Run("play --headless --level Data/Levels/SandboxForest --seconds 2 --save '" + save + "'");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "Wood:"), wood) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "Rock:"), rock) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "hp="), hp) << second.out;
}

TEST_F(ProgramTest, ALevelThatDoesNotExistIsNamed) {
  Result r =
      Run("play --headless --frames 10 --level Data/Levels/Nowhere --save '" + (dir / "s.sqlite3").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Data/Levels/Nowhere"), std::string::npos) << r.out;
}
