// The client's options of `play` as users meet them, in a child process of the built program:
// no display, a screenshot that cannot be taken or written, recordings that are cut short or
// come from other content. Each is one clear line and a headless run or a non-zero exit.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/client/VirtualDisplay.h"

namespace {
namespace fs = std::filesystem;

// exitCode stays -1 when the shell could not be started or did not exit normally, so neither case
// passes for the 0 or 2 the tests expect.
struct Result {
  int exitCode;
  std::string out;  // stdout and stderr together
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Cuts from "summary: " up to the end of that line, or to the end of the text if no newline
// follows. Output without a summary gives an empty string, so two runs that both lack one compare
// equal; a caller that compares lines must also check that one is not empty.
std::string SummaryLine(const std::string& out) {
  const auto at = out.find("summary: ");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

class ClientProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* bin = std::getenv("CHOPSAURUS_BIN");
    // The skip returns from SetUp before `dir` is set. TearDown still runs after a skip, and its
    // check for an empty path keeps it from removing anything.
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "CHOPSAURUS_BIN is not set (run through ctest)";
    program = bin;
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("chopsaurus-client-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // `env` goes before the program (e.g. "env -u DISPLAY").
  Result Run(const std::string& args, const std::string& env = "") {
    // The XDG_DATA_HOME assignment works both after an `env ...` prefix and, with no prefix, as a
    // plain shell assignment. It keeps default saves inside `dir`. popen reads stdout only, so
    // 2>&1 is what brings the error lines into `out`.
    const std::string command =
        env + " XDG_DATA_HOME='" + (dir / "xdg").string() + "' '" + program + "' " + args + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    // The output is read to its end before pclose, so a child that prints more than the pipe holds
    // cannot block while the test waits for it.
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string program;
  fs::path dir;
};

TEST_F(ClientProgramTest, WithoutADisplayPlaySaysSoAndRunsHeadless) {
  // Both variables are removed because the tests may themselves run inside an X or Wayland
  // session.
  Result r = Run("play --frames 30", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("No window (no display"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("): running headless"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("summary: state="), std::string::npos) << r.out;
}

TEST_F(ClientProgramTest, AScreenshotNeedsAWindowAndAWritablePath) {
  Result headless = Run("play --headless --frames 5 --screenshot '" + (dir / "shot.png").string() + "'");
  EXPECT_EQ(headless.exitCode, 2) << headless.out;
  EXPECT_NE(headless.out.find("--screenshot needs a window"), std::string::npos) << headless.out;
  EXPECT_FALSE(fs::exists(dir / "shot.png"));

  // SetUp creates `dir` only, so this parent folder does not exist. The run is headless as well,
  // yet the path is what it must complain about: the path check has to come before the check for a
  // window.
  const fs::path nowhere = dir / "no-such-folder" / "shot.png";
  Result unwritable = Run("play --headless --frames 5 --screenshot '" + nowhere.string() + "'");
  EXPECT_EQ(unwritable.exitCode, 2) << unwritable.out;
  EXPECT_NE(unwritable.out.find("cannot write the screenshot " + nowhere.string()), std::string::npos)
      << unwritable.out;
  EXPECT_EQ(unwritable.out.find("summary:"), std::string::npos) << "refused before the game runs";
}

TEST_F(ClientProgramTest, AHeadlessRecordingReplaysToTheSameSummaryAndBadOnesAreRefused) {
  const fs::path rec = dir / "run.txt";
  const fs::path save = dir / "recorded.sqlite3";
  Result recorded = Run("play --headless --frames 90 --seed 4 --level Data/Levels/SandboxForest --autogather --save '" +
                        save.string() + "' --record '" + rec.string() + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
  const std::string text = ReadAll(rec);
  ASSERT_NE(text.find("chopsaurus-input 1\n"), std::string::npos) << text.substr(0, 200);
  // The number on the end line is the count of recorded frames, here the 90 of --frames 90. These
  // are ASSERTs because the damaged copies below are cut from this text.
  ASSERT_NE(text.find("\nend 90\n"), std::string::npos);

  // A replay takes its seed and level from the recording, and runs on a save of its own.
  const auto saveBytes = fs::file_size(save);
  Result replayed = Run("play --headless --replay '" + rec.string() + "'");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_EQ(SummaryLine(replayed.out), SummaryLine(recorded.out));
  EXPECT_FALSE(SummaryLine(replayed.out).empty());
  EXPECT_EQ(fs::file_size(save), saveBytes);
  // This path lies under the XDG_DATA_HOME that Run sets.
  EXPECT_FALSE(fs::exists(dir / "xdg/chopsaurus/save.sqlite3")) << "the default save is left alone";

  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // rfind takes the last "end ", so only the closing line goes and all 90 frames stay, which is
  // the count the message must name.
  const std::string withoutEnd = text.substr(0, text.rfind("end "));
  // Half the text may stop in the middle of a line, so its case expects just the word "truncated"
  // and no frame count.
  const std::string cut = withoutEnd.substr(0, withoutEnd.size() / 2);
  std::string otherContent = text;
  // The 8 skips "content " itself. The 16 characters after it are swapped for 16 others, so the
  // rest of the recording keeps its form and only the content check can refuse it.
  otherContent.replace(otherContent.find("content ") + 8, 16, "0123456789abcdef");
  std::string otherVersion = text;
  // Replaces the first line up to its newline, so the body stays a valid recording.
  otherVersion.replace(0, otherVersion.find('\n'), "chopsaurus-input 7");
  const Case cases[] = {
      {"no end line", withoutEnd, "truncated: no end line after 90 frame(s)"},
      {"cut mid-way", cut, "truncated"},
      {"other content", otherContent, "was made with other content"},
      {"other format", otherVersion, "format version 7"},
      {"not a recording", "hello\n", "not an input recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bad = dir / "bad.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child opens it. Each case overwrites the one before.
    std::ofstream(bad) << c.text;
    Result r = Run("play --headless --replay '" + bad.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("summary:"), std::string::npos) << r.out;
  }
  Result missing = Run("play --headless --replay '" + (dir / "missing.txt").string() + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.out.find("cannot read the recording"), std::string::npos) << missing.out;
}

TEST_F(ClientProgramTest, AWindowedRunWritesItsLastFrameAndItsFigures) {
  ClientTests::VirtualDisplay display;
  REQUIRE_VIRTUAL_DISPLAY(display);
  const fs::path shot = dir / "hub.png";
  // DISPLAY is read after `display` was constructed, so it names the virtual display.
  Result r = Run("play --frames 20 --width 320 --height 200 --no-vsync --screenshot '" + shot.string() + "'",
                 std::string("env DISPLAY=") + std::getenv("DISPLAY"));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  ASSERT_TRUE(fs::exists(shot)) << r.out;
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(ReadAll(shot).substr(1, 3), "PNG");
  EXPECT_NE(r.out.find("client: frames=20 fps="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("draw_calls="), std::string::npos) << r.out;
}

TEST_F(ClientProgramTest, WithoutAnOpenGl33ContextPlaySaysSoAndRunsHeadless) {
  ClientTests::VirtualDisplay display;
  REQUIRE_VIRTUAL_DISPLAY(display);
  // Mesa offers no more than the version this override names.
  Result r = Run("play --frames 10", std::string("env MESA_GL_VERSION_OVERRIDE=2.1 DISPLAY=") + std::getenv("DISPLAY"));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // A display is there this time, so the reason given must be the context and not the display.
  EXPECT_NE(r.out.find("No window (no OpenGL 3.3 core context"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("summary: state="), std::string::npos) << r.out;
}

}  // namespace
