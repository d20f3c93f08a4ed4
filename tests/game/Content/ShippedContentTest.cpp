// The content folder that ships with the game loads without a single fault. It lives with the
// game's tests because shipped content names the game's own component and data-asset types.
#include <gtest/gtest.h>

#include <string>

#include "engine/Content/Validate.h"

namespace {

TEST(ShippedContent, ValidatesWithoutFaults) {
  const auto errors = Engine::ValidateContent(CHOPSAURUS_SOURCE_DIR "/content");
  std::string listed;
  for (const auto& e : errors) listed += "  " + e.ToString() + "\n";
  EXPECT_TRUE(errors.empty()) << listed;
}

}  // namespace
