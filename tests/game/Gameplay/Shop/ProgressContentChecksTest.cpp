// Content rules of progress and upgrades, run by content validation: a condition naming no world
// flag, a track without a WorldLevel, an item raising another variable than its track's mirror,
// and a stage balance that cannot be priced are each named by file and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Content/Validate.h"
#include "tests/support/TempContent.h"

namespace {

std::string Dump(const std::vector<Engine::ContentError>& faults) {
  std::string text;
  for (const auto& f : faults) text += f.ToString() + "\n";
  return text;
}

TEST(ProgressContentChecksTest, BadFlagsTracksItemsAndBalancesAreNamed) {
  TestSupport::TempContent content;
  content.Write({
      {"Prefabs/Hub.json", R"({ "$template": true, "children": [ { "name": "Gate", "components": [
        { "$type": "ListenerAdvanced", "conditional": true,
          "conditions": { "variables": [ { "type": "WorldTriggerVar", "variableName": "isFakeForestClear" },
                                         { "type": "WorldTriggerVar", "variableName": "isForestClear" } ] },
          "response": { "variables": [ { "type": "Building", "buildingType": "MainBuilding" },
                                       { "type": "WorldTriggerVar", "variableName": "isTutorialDon" } ] } } ] } ] })"},
      {"Data/Variables/Forest.json", R"({ "$type": "FloatVariable" })"},
      {"Data/Variables/Other.json", R"({ "$type": "FloatVariable" })"},
      {"Data/Variables/Stage.json", R"({ "$type": "FloatVariable" })"},
      {"Data/Runtime/WL_Forest.json",
       R"({ "$type": "WorldLevel", "type": "Forest", "level": { "$ref": "Data/Variables/Forest" } })"},
      {"Data/Shop/ForestUp.json", R"({ "$type": "UpgradeItem", "upgradeType": "Forest",
        "currentLevel": { "$ref": "Data/Variables/Other" }, "priceBalances": { "$ref": "Data/Shop/Balance" } })"},
      {"Data/Shop/Balance.json", R"({ "$type": "UpgradesStagesBalance", "numberOfStages": 2,
        "currentStage": { "useChoice": "DataVariable", "dataVariable": { "$ref": "Data/Variables/Stage" } } })"},
  });
  content.WriteBuildScenes();
  const auto faults = Engine::ValidateContent(content.root());
  const std::vector<std::string> expected = {
      "Prefabs/Hub.json: Gate#GameEventListener.conditions.variables[1].variableName: 'isForestClear' is no world flag",
      "Prefabs/Hub.json: Gate#ListenerAdvanced.response.variables[1].variableName: 'isTutorialDon' is no world flag",
      "Data/Runtime: no WorldLevel for the track PlayerMaxHp",
      "Data/Shop/Balance.json: numberOfStages is 2 but stagePrices has 0 entries",
      "Data/Shop/ForestUp.json: currentLevel: is not the variable of the Forest world level (Data/Runtime/WL_Forest): "
      "a purchase would not reach formulas",
  };
  for (const std::string& line : expected) {
    bool found = false;
    for (const auto& f : faults) found = found || f.ToString() == line;
    EXPECT_TRUE(found) << line << "\n in:\n" << Dump(faults);
  }
  // The twelve other tracks without a world level (13 missing in all), and nothing else.
  EXPECT_EQ(faults.size(), expected.size() + 12) << Dump(faults);
}

}  // namespace
