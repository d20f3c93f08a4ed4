// The command line as users type it: the formula tool designers try formulas with, and the play
// options that must be refused rather than clamped or overflowed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/Program.h"

namespace {
namespace fs = std::filesystem;

// These tests run the built program as a separate process and check its exit code, standard output
// and standard error. SetUp finds the program and picks a folder for the test, Run starts the
// program with that folder, and TearDown removes it. The formula tests compare whole outputs,
// since people read them as they are. The play tests cover both sides of the limits: numbers that
// must be refused, and the largest seed with the smallest frame count, which must run.
class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    program = TestSupport::ProgramPath();
    // The skip leaves SetUp at once, so home stays empty and the test body does not run.
    if (program.empty()) GTEST_SKIP() << "CHOPSAURUS_BIN is not set (run through ctest)";
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    home = fs::temp_directory_path() / ("chopsaurus-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder under this same name.
    fs::remove_all(home);
  }
  void TearDown() override {
    // After a skip home is still empty, and there is nothing to remove.
    if (!home.empty()) fs::remove_all(home);
  }
  TestSupport::ProgramResult Run(const std::string& args) { return TestSupport::RunProgram(program, args, home); }

  std::string program;
  fs::path home;
};

struct FormulaCase {
  std::string args;  // after "formula"
  int exitCode;
  std::string out;  // the whole standard output
  std::string err;  // the whole standard error
};

TEST_F(CommandLineTest, FormulaPrintsTheValueOrTheExactError) {
  // Exit 0 means a value was printed, 1 that the formula failed, 2 that a --var option was
  // malformed. The bare -- keeps '-2*3' from being read as an option. '8/4/2' is 1 because
  // division groups from the left; from the right it would be 4. With hpBase=40 and lvl=3 the sum
  // is 40 * (0.5 + 1.5) = 80. rand(5,5) has equal bounds, so its result is fixed. Level and level
  // differ, as names are case-sensitive.
  const std::vector<FormulaCase> cases = {
      {"'2+3*4'", 0, "14\n", ""},
      {"'(2+3)*4'", 0, "20\n", ""},
      {"-- '-2*3'", 0, "-6\n", ""},
      {"'2--3'", 0, "5\n", ""},
      {"'8/4/2'", 0, "1\n", ""},
      {"'0.1'", 0, "0.1\n", ""},
      {"'1/3'", 0, "0.33333334\n", ""},
      {"'16777217'", 0, "16777216\n", ""},  // the value as a float holds it
      {"'1/0'", 0, "inf\n", ""},
      {"'0-1/0'", 0, "-inf\n", ""},
      {"'0/0'", 0, "nan\n", ""},
      {"'sqr(3)+rectArea(2,5)'", 0, "19\n", ""},
      {"'rectPerimeter(2, 5)'", 0, "14\n", ""},
      {"'rand(5,5)'", 0, "5\n", ""},
      {"'hpBase * (0.5 + 0.5 * lvl)' --var hpBase=40 --var lvl=3", 0, "80\n", ""},
      {"'lvl*10' --var lvl=-2.5", 0, "-25\n", ""},
      {"'(1+2'", 1, "", "Missing close parenthesis\n"},
      {"'2 3'", 1, "", "Unexpected characters at end of expression\n"},
      {"'f()'", 1, "", "Unexpect token: CloseParens\n"},
      {"''", 1, "", "Unexpect token: EOF\n"},
      {"'Level * 2' --var level=1", 1, "", "Unknown variable: 'Level'\n"},
      {"'foo(1)'", 1, "", "Unknown function: 'foo'\n"},
      {"'sqr(1, 2)'", 1, "", "Function 'sqr' takes 1 argument(s), got 2\n"},
      {"'x' --var x", 2, "", "--var x: expected NAME=VALUE\n"},
      {"'x' --var =3", 2, "", "--var =3: expected NAME=VALUE\n"},
      {"'x' --var x=abc", 2, "", "--var x=abc: the value is not a number\n"},
      {"'x' --var x=1e39", 2, "", "--var x=1e39: the value is out of range (a finite float)\n"},
      {"'x' --var x=nan", 2, "", "--var x=nan: the value is out of range (a finite float)\n"},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Run("formula " + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    // Comparing both streams whole also proves that a failure prints nothing to standard output
    // and a success nothing to standard error.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(CommandLineTest, FormulaHelpListsTheFourFunctions) {
  const auto r = Run("formula --help");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const char* function : {"rand(a, b)", "rectArea(w, h)", "rectPerimeter(w, h)", "sqr(x)"})
    EXPECT_NE(r.out.find(function), std::string::npos) << function << "\n" << r.out;
}

struct RefusedCase {
  std::string args;     // after "play --headless"
  std::string message;  // a part of standard error
};

// Each is refused before anything runs: exit 2, a message naming the option, no summary.
TEST_F(CommandLineTest, PlayRefusesNumbersItCannotHonour) {
  // Most rows sit just past a limit. At 60 frames a second, 2147483647 frames last 35791394 whole
  // seconds, hence the cap on --seconds. 0.001 is less than one frame, about 0.0167 s.
  // 18446744073709551616 is one more than an unsigned 64-bit number holds.
  const std::vector<RefusedCase> cases = {
      {"--seconds 1e30", "--seconds: is too long: at most 35791394 seconds, got 1e30"},
      {"--seconds inf", "--seconds: expected a finite number of seconds, got inf"},
      {"--seconds nan", "--seconds: expected a finite number of seconds, got nan"},
      {"--seconds -1", "--seconds: must be at least one frame (1/60 s) of game time, got -1"},
      {"--seconds 0", "--seconds: must be at least one frame (1/60 s) of game time, got 0"},
      {"--seconds 0.001", "--seconds: must be at least one frame"},
      {"--seconds 2s", "--seconds: expected a finite number of seconds, got 2s"},
      {"--frames -5", "--frames: must be from 1 to 2147483647 frames, got -5"},
      {"--frames 0", "--frames: must be from 1 to 2147483647 frames, got 0"},
      {"--frames 2147483648", "--frames: must be from 1 to 2147483647 frames, got 2147483648"},
      {"--frames 1e3", "--frames: expected a whole number of frames, got 1e3"},
      {"--seed 18446744073709551616", "--seed: is out of range: at most 18446744073709551615"},
      {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
      {"--seed 0x10", "--seed: expected a whole number"},
      {"--frames 1 --seconds 1", "--seconds excludes --frames"},
      {"--ads sometimes", "--ads: sometimes not in {complete,skip,fail,unavailable}"},
      {"--ads Complete", "--ads: Complete not in {complete,skip,fail,unavailable}"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.args);
    // The save path is given inside this test's folder, so its absence can be checked below, and
    // it is quoted in case the path holds a space.
    const auto r = Run("play --headless " + c.args + " --save '" + (home / "save.sqlite3").string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("summary:"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(home / "save.sqlite3")) << "a refused command line touches no save";
  }
}

TEST_F(CommandLineTest, TheLargestSeedAndOneFrameRun) {
  // The seed is the highest value of an unsigned 64-bit number, so reading it as a signed number
  // or a double would fail or change it.
  const auto r =
      Run("play --headless --frames 1 --seed 18446744073709551615 --save '" + (home / "save.sqlite3").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The space after the 1 matters: without it frames=10 or frames=120 would match too.
  EXPECT_NE(r.out.find("frames=1 "), std::string::npos) << r.out;
}

}  // namespace
