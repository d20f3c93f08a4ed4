// Generator data that cannot lay out a location: content validation names the file and the field
// of each fault, and at run time the level still loads, without a generated layout, after one
// clear error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Validate.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/TempContent.h"

namespace {

using TestSupport::Dump;
using TestSupport::HasFault;

// Gives faulty generator data to two consumers. Content validation gets six bad assets and a good
// one, and must report each bad one once, by file and field. The generator gets one of the same
// faults at run time, and must log a single error, generate nothing and still answer later calls.
// Data supplies the shared fields of a small location, so what a test passes in decides the
// outcome.
constexpr const char* kTile =
    R"({ "$template": true, "name": "Tile", "components": [ { "$type": "MeshRenderer", "primitive": "Cube" } ] })";
constexpr const char* kProp = R"({ "$template": true, "name": "Bush" })";

// The grid is 4 x 4, so it holds 16 cells: the 3 bushes of Good fit and the 20 of TooSmall do not.
// The fields passed in complete the object, so they end without a comma.
std::string Data(const std::string& fields) {
  return R"({ "$type": "LevelGeneratorData", "levelName": "Forest",
    "widthInTiles": { "constantValue": 2 }, "lengthInTiles": { "constantValue": 2 },
    "availableScales": [1.0], "gridHeight": 4, "gridWidth": 4, "maxNumOfEnemies": 0, )" +
         fields + " }";
}

TEST(GeneratorDataFaultsTest, ContentValidationNamesTheFileAndFieldOfEachFault) {
  TestSupport::TempContent content;
  // Each bad asset breaks one rule and keeps the others. NoTiles has as many weights as tiles,
  // none of either, so its fault is the missing floor and not a mismatch; WeightCount gives two
  // weights for one tile. Battle is written out in full because Data fixes the name Forest.
  content.Write({
      {"Prefabs/Tile.json", kTile},
      {"Prefabs/Bush.json", kProp},
      {"Data/Good.json", Data(R"("groundTiles": [ { "$ref": "Prefabs/Tile" } ],
          "tileGenerationRelativeProbabilities": [1.0], "props": [ { "prefab": { "$ref": "Prefabs/Bush" }, "count": 3 } ])")},
      {"Data/NoTiles.json", Data(R"("groundTiles": [], "tileGenerationRelativeProbabilities": [])")},
      {"Data/ZeroWeights.json",
       Data(R"("groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [0.0])")},
      {"Data/WeightCount.json",
       Data(R"("groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [1.0, 2.0])")},
      {"Data/TooSmall.json",
       Data(R"("groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [1.0],
          "props": [ { "prefab": { "$ref": "Prefabs/Bush" }, "count": 20 } ])")},
      {"Data/Negative.json",
       Data(R"("groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [1.0],
          "props": [ { "prefab": { "$ref": "Prefabs/Bush" }, "count": -2 } ])")},
      {"Data/Battle.json", R"({ "$type": "LevelGeneratorData", "levelName": "BattleZone",
          "widthInTiles": { "constantValue": 1 }, "lengthInTiles": { "constantValue": 1 }, "gridHeight": 4, "gridWidth": 4, "maxNumOfEnemies": 0,
          "groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [1.0] })"},
  });
  content.WriteBuildScenes();
  const auto faults = Engine::ValidateContent(content.root());
  EXPECT_TRUE(HasFault(faults, "Data/NoTiles.json", "groundTiles", "no floor tiles")) << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/ZeroWeights.json", "tileGenerationRelativeProbabilities", "sum to zero"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/WeightCount.json", "tileGenerationRelativeProbabilities", "2 weights for 1 tiles"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/TooSmall.json", "gridWidth", "holds 16 cells, but one load may take 25"))
      << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/Negative.json", "props[0].count", "is negative")) << Dump(faults);
  EXPECT_TRUE(HasFault(faults, "Data/Battle.json", "levelName", "BattleZone is not a generated location"))
      << Dump(faults);
  // The six files above account for one fault each, so a total of 6 proves that none of them
  // reports a second one and that Good.json has none.
  EXPECT_EQ(faults.size(), 6u) << "Good passes: " << Dump(faults);
}

TEST(GeneratorDataFaultsTest, DataThatCannotGenerateLeavesTheLevelAsItIsWithOneError) {
  TestSupport::TempContent content;
  content.Write({{"Prefabs/Tile.json", kTile},
                 {"Data/NoTiles.json", Data(R"("groundTiles": [], "tileGenerationRelativeProbabilities": [])")}});
  Engine::World world;
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  Engine::MemoryPrefsStore store;
  Engine::Prefs::SetStore(&store);
  Infrastructure::PlayerProgress::SaveLoadService saves;
  Infrastructure::Factory::GameFactory factory(std::make_shared<Infrastructure::AssetManagement::AssetProvider>(),
                                               nullptr);
  Gameplay::Levels::Generation::LevelGenerator generator(factory, saves);
  Engine::GameObject* root = Engine::GameObject::Create("Level Root");

  // Capturing starts after the set-up, so the counts below cover what Initialize, GenerateLevel
  // and the later questions log.
  Engine::LogCapture log;
  generator.Initialize(db.Load<Gameplay::Levels::Generation::LevelGeneratorData>("Data/NoTiles"), root->transform(),
                       root->transform(), nullptr);
  generator.GenerateLevel();
  EXPECT_EQ(log.CountContaining("Level generator: NoTiles cannot generate; groundTiles: there are no floor tiles"), 1)
      << testing::PrintToString(log.Texts());
  EXPECT_EQ(root->transform()->childCount(), 0) << "nothing is generated";
  EXPECT_FALSE(generator.Generated());
  // What the loading state asks next still answers: the spawn place, said once per ask.
  EXPECT_EQ(generator.RemoveAvailableSpawnPoint(), root->transform()->position());
  EXPECT_EQ(generator.CreateWaypoint(""), nullptr);
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == Engine::LogLevel::Error ? 1 : 0;
  // Counts errors of any text, not just the expected one: the two later questions may log, but not
  // as errors.
  EXPECT_EQ(errors, 1);
  // The store is a local, so the preferences must let go of it before it is destroyed. The checks
  // above are EXPECT and not ASSERT, so a failed one does not return early and skip this line.
  Engine::Prefs::SetStore(nullptr);
}

}  // namespace
