/*
 * Checks which save path the engine picks by changing HOME and XDG_DATA_HOME around each call. One
 * table-driven test runs every row under a fixed HOME, and a separate test covers both variables
 * missing. ScopedEnv puts the old values back, so no test sees another's environment.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Store/SavePath.h"

namespace {

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    // Copied before the change below, because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // Not copied, so the name must outlive the object; the tests pass string literals.
  const char* _name;
  std::optional<std::string> _old;
};

struct SavePathCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  const char* expected;
};

class DefaultSavePath : public ::testing::TestWithParam<SavePathCase> {};

TEST_P(DefaultSavePath, FollowsTheXdgRules) {
  const SavePathCase& c = GetParam();
  ScopedEnv home("HOME", "/home/rex");
  ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
  EXPECT_EQ(Engine::DefaultSavePath(), std::filesystem::path(c.expected));
  EXPECT_EQ(Engine::DataFolder(), std::filesystem::path(c.expected).parent_path());
}

// A relative value doesn't count: data/games falls back to .local/share under HOME, while the
// absolute /data/games is used as given.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultSavePath,
    ::testing::Values(SavePathCase{"Set", "/data/games", "/data/games/chopsaurus/save.sqlite3"},
                      SavePathCase{"Unset", std::nullopt, "/home/rex/.local/share/chopsaurus/save.sqlite3"},
                      SavePathCase{"Empty", "", "/home/rex/.local/share/chopsaurus/save.sqlite3"},
                      SavePathCase{"Relative", "data/games", "/home/rex/.local/share/chopsaurus/save.sqlite3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultSavePathWithoutHome, StillNamesAnAbsoluteFile) {
  ScopedEnv home("HOME", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  const auto path = Engine::DefaultSavePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "save.sqlite3");
  EXPECT_EQ(path.parent_path().filename(), "chopsaurus");
}

}  // namespace
