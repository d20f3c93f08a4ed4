/*
 * Writes two animator controllers to a temporary content folder and checks that validation reports
 * the broken one alone, under its path relative to the content root.
 */
#include <gtest/gtest.h>

#include "engine/Content/Validate.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {

TEST(ValidateContentTest, AnimatorGraphFaultsAreListedWithTheirFile) {
  ContentTest::TempContent content;
  // Idle is the only state, so the transition to Swim leads nowhere. Speed is declared as its
  // condition needs, which keeps the count at one fault.
  content.Write("Animation/Walker.json", R"({
    "$type": "AnimatorController",
    "parameters": [ { "name": "Speed", "type": "Float" } ],
    "layers": [ { "name": "Base Layer", "defaultState": "Idle",
      "states": [ { "name": "Idle", "length": 1.0, "loop": true,
                    "transitions": [ { "destinationState": "Swim", "duration": 0,
                                       "conditions": [ { "mode": "Greater", "parameter": "Speed", "threshold": 0.1 } ] } ] } ] } ]
  })");
  content.Write("Animation/Fine.json", R"({
    "$type": "AnimatorController",
    "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle", "length": 1.0 } ] } ]
  })");
  const auto errors = Engine::ValidateContent(content.root());
  // Stops the test unless there is exactly one error, because the checks below read errors[0].
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string() : errors[0].ToString());
  EXPECT_EQ(errors[0].file, "Animation/Walker.json");
  EXPECT_NE(errors[0].message.find("'Swim': the destination state does not exist"), std::string::npos)
      << errors[0].message;
}

}  // namespace
