// The levels' content rules, run by content validation: a level data asset must select a spawn
// transform of a template with a Level, a portal must name the level data it sends the player to,
// an enemy record must name enemy data with a template, and a level may set only flags that exist. Each fault names the
// file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Content/Validate.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/TempContent.h"

namespace {

using TestSupport::Dump;
using TestSupport::HasFault;

// Writes one set of temporary content with nine faults in it, validates it in a single pass and
// checks that each is reported under its file and field. The Camp template carries four of them in
// its children, yet it is also the level that data assets point to, so Good.json passes while the
// template fails. Its two spawn transforms make 0 and 1 the valid spawn indices.
constexpr const char* kLevel = R"({ "$template": true, "name": "Camp",
  "components": [ { "$type": "Level", "levelName": "Hub", "spawnTransforms": [ { "$ref": "A" }, { "$ref": "B" } ] } ],
  "children": [ { "name": "A" }, { "name": "B" },
    { "name": "ToGrove", "components": [ { "$type": "PortalBetweenLevels", "sourceLevelName": "Hub",
        "targetLevelName": "Forest", "levelStaticData": { "$ref": "Data/Levels/Good" } } ] },
    { "name": "Nowhere", "components": [ { "$type": "PortalBetweenLevels", "sourceLevelName": "Hub",
        "targetLevelName": "Mountains" } ] },
    { "name": "Zone", "components": [ { "$type": "PortalToBattleZone", "battleZoneFake": { "$ref": "Data/Levels/Good" } } ] },
    { "name": "Win", "components": [ { "$type": "WorldFlagSetter", "flagName": "isGroveDone" } ] } ] })";

TEST(LevelContentChecksTest, EveryLevelDataAndPortalFaultIsNamedByFileAndField) {
  TestSupport::TempContent content;
  // Good selects spawn 1, the last of Camp's two; PastTheEnd selects 2, the first index out of
  // range. Empty has a Level without spawn transforms, and that fault is expected at the data that
  // uses it, not at the template.
  content.Write({
      {"Prefabs/Camp.json", kLevel},
      {"Prefabs/Empty.json", R"({ "$template": true, "name": "Empty", "components": [ { "$type": "Level" } ] })"},
      {"Data/Levels/Good.json",
       R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Camp" }, "spawnPointIndex": 1 })"},
      {"Data/Levels/PastTheEnd.json",
       R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Camp" }, "spawnPointIndex": 2 })"},
      {"Data/Levels/NoTemplate.json", R"({ "$type": "LevelStaticData" })"},
      {"Data/Levels/NoSpawn.json", R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Empty" } })"},
      {"Data/Levels/Beasts.json", R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Camp" },
         "enemySpawners": [ { "data": { "$ref": "Data/Enemies/Shapeless" } }, { "position": [1, 0, 2] } ] })"},
      {"Data/Enemies/Shapeless.json", R"({ "$type": "EnemyStaticData", "enemyType": "TRexIsland" })"},
  });
  content.WriteBuildScenes();
  const auto faults = Engine::ValidateContent(content.root());
  EXPECT_TRUE(HasFault(faults, "Data/Levels/PastTheEnd.json", "spawnPointIndex", "spawnPointIndex 2 is out of range"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/Levels/NoTemplate.json", "levelPrefab", "has no level template")) << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/Levels/NoSpawn.json", "levelPrefab", "has no spawn transform")) << Dump(faults);
  // ToGrove names valid level data but leads to the Forest without a levelFake, so that is the
  // field reported.
  EXPECT_TRUE(HasFault(faults, "Prefabs/Camp.json", "ToGrove#PortalBetweenLevels.levelFake", "scripted forest"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Prefabs/Camp.json", "Nowhere#PortalBetweenLevels.levelStaticData", "no level data"))
      << Dump(faults);
  EXPECT_TRUE(
      HasFault(faults, "Prefabs/Camp.json", "Zone#PortalToBattleZone.battleZoneLevels", "no battle-zone variant"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Prefabs/Camp.json", "Win#WorldFlagSetter.flagName", "isGroveDone")) << Dump(faults);
  // Index 1 is the record with a position alone. Record 0 does name enemy data, and the template
  // missing there is reported in Shapeless.json instead.
  EXPECT_TRUE(HasFault(faults, "Data/Levels/Beasts.json", "enemySpawners[1].data", "names no enemy data"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/Enemies/Shapeless.json", "prefab", "no template")) << Dump(faults);
  // The nine checks above match nine different faults, so the total rules out a further one, such
  // as a fault against Good.json or a second one against NoSpawn.json.
  EXPECT_EQ(faults.size(), 9u) << "Good passes: " << Dump(faults);
}

}  // namespace
