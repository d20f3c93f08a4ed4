// The log's level check: a debug line is made only when it goes somewhere.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Log.h"

namespace {

using Engine::LogLevel;

class LogLevelTest : public ::testing::Test {
protected:
  // The level is shared by the whole process, so Info goes back in place for the tests that
  // follow.
  ~LogLevelTest() override { Engine::Log::SetLevel(LogLevel::Info); }
};

TEST_F(LogLevelTest, ADebugLineIsFormattedOnlyWhenTheLevelOrACaptureWantsIt) {
  int made = 0;
  // Debug takes the callable instead of a finished string; counting the calls shows whether the
  // text was built at all.
  auto line = [&made] {
    ++made;
    return std::string("Source broken: Tree01");
  };
  struct Case {
    LogLevel level;
    bool capture;
    bool expectMade;
  };
  const Case cases[] = {
      {LogLevel::Info, false, false}, {LogLevel::Warning, false, false}, {LogLevel::Error, false, false},
      {LogLevel::Debug, false, true}, {LogLevel::Error, true, true},  // tests read every line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    Engine::Log::SetLevel(c.level);
    // Reset for each case, so a line made twice would show as well as one made needlessly.
    made = 0;
    if (c.capture) {
      Engine::LogCapture capture;
      Engine::Log::Debug(line);
      EXPECT_EQ(capture.Count("Source broken: Tree01"), 1);
    } else {
      Engine::Log::Debug(line);
    }
    EXPECT_EQ(made, c.expectMade ? 1 : 0);
    // A capture leaves the level alone: in the last case the line is made although Debug is not
    // enabled.
    EXPECT_EQ(Engine::Log::IsEnabled(LogLevel::Debug), c.level == LogLevel::Debug);
    EXPECT_TRUE(Engine::Log::IsEnabled(LogLevel::Error));
  }
}

}  // namespace
