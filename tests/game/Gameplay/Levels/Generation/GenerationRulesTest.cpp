// The generator's counting rules on a small location of its own (a 2 x 2 floor of 4 m tiles, a
// 10 x 10 grid): how many props and enemies a generation places, when the enemies' saved level
// grows, and when a T-Rex comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/TempContent.h"

namespace {

using Gameplay::Levels::Generation::LevelGenerator;
using Gameplay::Levels::Generation::LevelGeneratorData;

// Builds a miniature location in temporary content and runs the real LevelGenerator on it. The
// fixture writes the JSON assets, opens a database over them and points the preferences at a
// memory store. Generate lays out a level under a fresh root, and the tests then count named
// children, question the generator and read saved levels from the store. Generator and store last
// for one test, so levels saved by one generation feed the next.
constexpr const char* kCatalogue = R"({ "$type": "AssetReferences",
  "waypointPath": { "$ref": "Prefabs/Waypoint" },
  "navMeshSurface": { "$ref": "Prefabs/Surface" } })";

// One entry at level 0, a second one the table loops on.
constexpr const char* kEnemies = R"({ "$type": "EnemyGenerationList", "loopFrom": 1, "enemyData": [
  { "name": "0", "enemies": [ { "prefab": { "$ref": "Prefabs/Raptor" }, "amount": 1, "amountVariance": 0, "level": 2 } ] },
  { "name": "1", "enemies": [ { "prefab": { "$ref": "Prefabs/Raptor" }, "amount": 5, "amountVariance": 0, "level": 3 } ] } ] })";

// Two tiles of 4 m make each side 8 m; with fractionOfMapOccupied 1 and 10 cells a side, cells lie
// 8 / 10 = 0.8 m apart. Variances of 0 and a single choice of tile, scale and waypoint count keep
// the expected numbers free of the random draws. The text passed in ends the object, so it needs
// no trailing comma.
std::string Data(const std::string& trex) {
  return R"({ "$type": "LevelGeneratorData", "levelName": "Forest",
    "widthInTiles": { "constantValue": 2 }, "lengthInTiles": { "constantValue": 2 },
    "widthOffset": { "constantValue": -4 }, "lengthOffset": { "constantValue": -4 },
    "groundTiles": [ { "$ref": "Prefabs/Tile" } ], "tileGenerationRelativeProbabilities": [1.0],
    "availableScales": [2.0], "gridHeight": 10, "gridWidth": 10, "perlinScale": 2.0, "fractionOfMapOccupied": 1.0,
    "minDistanceToPlayerSpawn": 1.0, "maxNumOfEnemies": 6, "minWaypointCount": 1, "maxWaypointCount": 1,
    "enemyData": { "$ref": "Data/Enemies" },
    "props": [ { "prefab": { "$ref": "Prefabs/Bush" }, "count": 0, "variance": 0 },
               { "prefab": { "$ref": "Prefabs/Stone" }, "count": 2, "variance": 0 } ],
    "trexPrefabs": [ { "$ref": "Prefabs/Rex" } ], )" +
         trex + " }";
}

class GenerationRulesTest : public ::testing::Test {
protected:
  GenerationRulesTest() {
    // Never and Always differ in one number. A T-Rex comes when the draw is above
    // generationProbability, so 1.0 is the asset without one and 0.0 the asset with one, the
    // reverse of what the field's name suggests.
    content.Write({
        {"GlobalConfigs/AssetReferences.json", kCatalogue},
        {"Prefabs/Waypoint.json", R"({ "$template": true, "name": "Waypoint" })"},
        {"Prefabs/Surface.json",
         R"({ "$template": true, "name": "Surface", "components": [ { "$type": "NavMeshSurface",
              "collectObjects": "Children", "useGeometry": "PhysicsColliders" } ] })"},
        {"Prefabs/Tile.json", R"({ "$template": true, "name": "Tile", "components": [
              { "$type": "BoxCollider", "size": [4, 0.2, 4], "center": [0, -0.1, 0] } ], "children": [
              { "name": "Ground", "position": [0, -0.1, 0], "scale": [4, 0.2, 4],
                "components": [ { "$type": "MeshRenderer", "primitive": "Cube" } ] } ] })"},
        {"Prefabs/Bush.json", R"({ "$template": true, "name": "Bush" })"},
        {"Prefabs/Stone.json", R"({ "$template": true, "name": "Stone" })"},
        {"Prefabs/Raptor.json", R"({ "$template": true, "name": "Raptor" })"},
        {"Prefabs/Rex.json", R"({ "$template": true, "name": "Rex" })"},
        {"Data/Enemies.json", kEnemies},
        {"Data/Never.json", Data(R"("generationProbability": 1.0, "availableTRexPositions": [])")},
        {"Data/Always.json", Data(R"("generationProbability": 0.0, "availableTRexPositions": [])")},
    });
    db = std::make_unique<Engine::AssetDatabase>(content.root());
    db->MakeCurrent();
    Engine::Prefs::SetStore(&store);
    factory = std::make_unique<Infrastructure::Factory::GameFactory>(
        std::make_shared<Infrastructure::AssetManagement::AssetProvider>(), nullptr);
    generator = std::make_unique<LevelGenerator>(*factory, saves);
    // Kept outside the level root, so the spot survives the destruction of each level and its
    // pointer stays good for the next generation.
    spot = Engine::GameObject::Create("RexSpot");
    spot->transform()->SetPosition(glm::vec3(1.0f, 0.0f, 2.0f));
  }
  // The preferences were given the address of the store member, so they let go of it before that
  // member is destroyed.
  ~GenerationRulesTest() override { Engine::Prefs::SetStore(nullptr); }

  // Counts direct children by exact name, so instances need their "(Clone)" suffix. A folder that
  // does not exist counts as 0.
  int Count(const char* folder, const std::string& name) const {
    int n = 0;
    if (auto* found = root->transform()->Find(folder))
      for (const Engine::Transform* child : found->children()) n += child->gameObject()->name() == name ? 1 : 0;
    return n;
  }

  void Generate(const char* asset) {
    if (root) {
      Engine::DestroyImmediate(root.Get());
      // A step of zero length lets the world free the old level without moving time on.
      world.Step(0.0f);
    }
    root = Engine::GameObject::Create("Level Root");
    auto* data = db->Load<LevelGeneratorData>(asset);
    // The JSON leaves this list empty. The spot is an object of the running world, so it is put in
    // here, before the generator gets the data.
    data->availableTRexPositions = {Engine::Ref<Engine::Transform>(spot->transform())};
    // The root serves both as the player's spawn, at the origin, and as the parent of what is
    // generated.
    generator->Initialize(data, root->transform(), root->transform(), nullptr);
    generator->GenerateLevel();
    ASSERT_TRUE(generator->Generated());
  }

  Engine::World world;
  TestSupport::TempContent content;
  std::unique_ptr<Engine::AssetDatabase> db;
  Engine::MemoryPrefsStore store;
  Infrastructure::PlayerProgress::SaveLoadService saves;
  std::unique_ptr<Infrastructure::Factory::GameFactory> factory;
  std::unique_ptr<LevelGenerator> generator;
  Engine::Ref<Engine::GameObject> root;
  Engine::GameObject* spot = nullptr;
};

TEST_F(GenerationRulesTest, PropsAndEnemiesAreCountedAsTheirDataSays) {
  Engine::Random::SeedGlobal(4);
  Generate("Data/Never");
  EXPECT_EQ(Count("Props", "Bush(Clone)"), 1) << "a prop of count 0 still comes once";
  EXPECT_EQ(Count("Props", "Stone(Clone)"), 2) << "count 2, variance 0: exactly twice";
  const Engine::Transform* stone = root->transform()->Find("Props/Stone(Clone)");
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->localScale(), glm::vec3(2.0f)) << "the only scale";
  // The only kind, of amount 1: one enemy, then the generation stops, well under the cap of 6.
  EXPECT_EQ(Count("Enemies", "Raptor(Clone)"), 1);
  ASSERT_EQ(generator->Enemies().size(), 1u);
  EXPECT_EQ(generator->Enemies()[0].level, 2);
  EXPECT_EQ(generator->Enemies()[0].waypoints.size(), 1u);
  EXPECT_EQ(Count("Waypoints", "Waypoint0-0"), 1);
  EXPECT_EQ(store.GetInt("DinoLevel_Raptor"), 2) << "the entry's level is saved as the highest";
  // 100 cells 0.8 m apart, less the 5 within 1 m of the spawn at the centre; 3 props, 1 enemy
  // attempt and 1 waypoint taken.
  EXPECT_EQ(generator->AvailableCellCount(), 90u);
}

TEST_F(GenerationRulesTest, PastTheTableEachGenerationRaisesThePickedKindsLevelByOne) {
  // Two raises bring the forest to level 2, past entries 0 and 1 of the table. With loopFrom 1 the
  // loop is the single entry 1, so its five raptors come again.
  Gameplay::Shop::UpgradeLevel::IncreaseLevel(Common::ConstantsAndEnums::LevelType::Forest, saves);
  Gameplay::Shop::UpgradeLevel::IncreaseLevel(Common::ConstantsAndEnums::LevelType::Forest, saves);
  for (int generation = 1; generation <= 3; ++generation) {
    Generate("Data/Never");
    // No saved level yet: the last entry's level (3), plus one per generation.
    EXPECT_EQ(store.GetInt("DinoLevel_Raptor"), 3 + generation);
    EXPECT_EQ(Count("Enemies", "Raptor(Clone)"), 5) << "the looping entry's five raptors";
    // The levels run 4, 5, 6 over the three generations: the saved value rises once per
    // generation, not once per raptor, and all five share it.
    for (const auto& enemy : generator->Enemies()) EXPECT_EQ(enemy.level, 3 + generation);
  }
}

TEST_F(GenerationRulesTest, ATRexComesOnlyWhenTheDrawIsAboveTheThreshold) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    Engine::Random::SeedGlobal(seed);
    store.DeleteAll();
    Generate("Data/Never");
    // From the second seed on, this generation follows one that had a T-Rex, so null also shows
    // that the old instance was let go.
    EXPECT_EQ(generator->TRexInstance(), nullptr) << "threshold 1: never";
    Generate("Data/Always");
    ASSERT_NE(generator->TRexInstance(), nullptr) << "threshold 0: always (a draw of exactly 0 aside)";
    EXPECT_EQ(generator->TRexInstance()->transform()->position(), spot->transform()->position());
    // The parent is the root and not the Enemies folder, so the T-Rex goes when the root is
    // destroyed.
    EXPECT_EQ(generator->TRexInstance()->transform()->parent(), root->transform());
  }
}

}  // namespace
