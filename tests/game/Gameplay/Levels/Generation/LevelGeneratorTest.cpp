// The level generator on the shipped forest and mountains data, with the real factory, navigation
// mesh and save service over a memory store: the stored seed repeats a layout until the location's
// level changes, the layout keeps its rules, the mountains follow their own track, and data that
// cannot generate is named and still leaves a level to play.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Levels/Generation/EnemyGenerationList.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Gameplay::Levels::Generation::LevelGenerator;
using Gameplay::Levels::Generation::LevelGeneratorData;

// What a layout is made of, as names and rounded poses.
struct Placed {
  std::string name;
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

std::vector<Placed> Children(const Engine::Transform* folder) {
  std::vector<Placed> all;
  if (!folder) return all;
  for (const Engine::Transform* child : folder->children())
    all.push_back({child->gameObject()->name(), child->position(), child->rotation(), child->localScale()});
  return all;
}

bool Same(const std::vector<Placed>& a, const std::vector<Placed>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name) return false;
    if (glm::distance(a[i].position, b[i].position) > 1e-4f || glm::distance(a[i].scale, b[i].scale) > 1e-4f)
      return false;
    if (std::abs(glm::dot(a[i].rotation, b[i].rotation)) < 1.0f - 1e-5f) return false;
  }
  return true;
}

class LevelGeneratorTest : public ::testing::Test {
protected:
  LevelGeneratorTest() : db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content") {
    db.MakeCurrent();
    Engine::Prefs::SetStore(&store);
    factory = std::make_unique<Infrastructure::Factory::GameFactory>(
        std::make_shared<Infrastructure::AssetManagement::AssetProvider>(), nullptr);
    generator = std::make_unique<LevelGenerator>(*factory, saves);
  }
  ~LevelGeneratorTest() override { Engine::Prefs::SetStore(nullptr); }

  LevelGeneratorData* Data(LevelName location) {
    auto* catalogue = Infrastructure::Factory::AssetReferences::Instance();
    return location == LevelName::Forest ? catalogue->levelGenerationDataForest01.Get()
                                         : catalogue->levelGenerationDataMountains01.Get();
  }

  // One load: a fresh root (the previous one goes), the spawn of the shipped templates.
  struct Layout {
    std::vector<Placed> tiles, props, enemies;
  };
  Layout Generate(LevelName location, LevelGeneratorData* data = nullptr) {
    if (root) {
      Engine::DestroyImmediate(root.Get());
      world.Step(0.0f);  // frees the destroyed level at the frame's end
    }
    root = Engine::GameObject::Create("Level Root");
    Engine::GameObject* spawnObject = Engine::GameObject::Create("Start");
    spawnObject->transform()->SetParent(root->transform());
    spawnObject->transform()->SetPosition(spawnPlace);
    spawn = spawnObject->transform();
    generator->Initialize(data ? data : Data(location), spawn, root->transform(), nullptr);
    generator->GenerateLevel();
    Layout layout;
    if (auto* surface = generator->NavMeshSurface())
      for (const Placed& tile : Children(surface->transform()))
        if (tile.name.rfind("Tile", 0) == 0) layout.tiles.push_back(tile);
    layout.props = Children(root->transform()->Find("Props"));
    layout.enemies = Children(root->transform()->Find("Enemies"));
    return layout;
  }

  Engine::World world;
  Engine::AssetDatabase db;
  Engine::MemoryPrefsStore store;
  Infrastructure::PlayerProgress::SaveLoadService saves;
  std::unique_ptr<Infrastructure::Factory::GameFactory> factory;
  std::unique_ptr<LevelGenerator> generator;
  Engine::Ref<Engine::GameObject> root;
  Engine::Transform* spawn = nullptr;
  glm::vec3 spawnPlace{0.0f, 0.05f, -27.0f};  // spawn 0 of both templates
};

TEST_F(LevelGeneratorTest, TheStoredSeedRepeatsTheLayoutUntilTheForestLevelChanges) {
  Engine::Random::SeedGlobal(11);
  const Layout first = Generate(LevelName::Forest);
  ASSERT_EQ(first.tiles.size(), 64u);
  ASSERT_FALSE(first.props.empty());
  ASSERT_FALSE(first.enemies.empty());
  EXPECT_EQ(store.GetInt("ForestLevelLastGenerated", -1), 0);
  ASSERT_TRUE(store.HasKey("ForestSeed"));
  const int seed = store.GetInt("ForestSeed");

  // Later visits at the same level: the same floor and props whatever the engine's generator
  // says; from the same point of the engine's generator, the same enemies and waypoints too.
  Engine::Random::SeedGlobal(99);
  const Layout other = Generate(LevelName::Forest);
  EXPECT_TRUE(Same(other.tiles, first.tiles));
  EXPECT_TRUE(Same(other.props, first.props));
  Engine::Random::SeedGlobal(12);
  const Layout second = Generate(LevelName::Forest);
  const auto waypoints = Children(root->transform()->Find("Waypoints"));
  Engine::Random::SeedGlobal(12);
  const Layout third = Generate(LevelName::Forest);
  EXPECT_TRUE(Same(third.tiles, first.tiles));
  EXPECT_TRUE(Same(third.props, first.props));
  EXPECT_TRUE(Same(third.enemies, second.enemies));
  EXPECT_TRUE(Same(Children(root->transform()->Find("Waypoints")), waypoints));
  EXPECT_EQ(store.GetInt("ForestSeed"), seed);

  // A raised forest level: a new seed, stored with the level it was drawn for, and a new layout.
  Gameplay::Shop::UpgradeLevel::IncreaseLevel(LevelType::Forest, saves);
  const Layout raised = Generate(LevelName::Forest);
  EXPECT_EQ(store.GetInt("ForestLevelLastGenerated", -1), 1);
  EXPECT_NE(store.GetInt("ForestSeed"), seed);
  EXPECT_FALSE(Same(raised.props, first.props));
  EXPECT_FALSE(store.HasKey("MountainsSeed")) << "the forest's visits leave the mountains' layout alone";
}

TEST_F(LevelGeneratorTest, EveryLayoutKeepsClearOfTheSpawnStaysOnTheFloorAndIsWalkable) {
  for (LevelName location : {LevelName::Forest, LevelName::Mountains})
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(Engine::EnumToString(location) + " seed " + std::to_string(seed));
      Engine::Random::SeedGlobal(seed);
      store.DeleteAll();
      const Layout layout = Generate(location);
      const LevelGeneratorData& data = *Data(location);
      ASSERT_TRUE(generator->NavMeshSurface() && generator->NavMeshSurface()->hasData());
      EXPECT_FLOAT_EQ(generator->MapWidth(), 64.0f);
      EXPECT_FLOAT_EQ(generator->MapLength(), 64.0f);

      std::vector<Placed> standing = layout.props;
      standing.insert(standing.end(), layout.enemies.begin(), layout.enemies.end());
      // Cells are 64 * 0.85 / 28 = 1.94 m apart: two things closer stand on one another.
      const float spacing = 64.0f * data.fractionOfMapOccupied / static_cast<float>(data.gridWidth);
      for (std::size_t i = 0; i < standing.size(); ++i) {
        const glm::vec3 at = standing[i].position;
        glm::vec3 fromSpawn = at - spawnPlace;
        fromSpawn.y = 0.0f;
        EXPECT_GT(glm::length(fromSpawn), data.minDistanceToPlayerSpawn) << standing[i].name;
        // Creatures stand on the navigation mesh, which lies within a cell height of the floor.
        EXPECT_TRUE(at.x > -32.0f && at.x < 32.0f && at.z > -32.0f && at.z < 32.0f && std::abs(at.y) < 0.25f)
            << standing[i].name << " off the floor at y " << at.y;
        for (std::size_t j = i + 1; j < standing.size(); ++j)
          EXPECT_GE(glm::distance(at, standing[j].position), spacing - 0.01f)
              << standing[i].name << " and " << standing[j].name << " overlap";
      }

      // Patrols stay on the mesh and can be walked; every source can be reached from the spawn.
      Engine::NavMeshPath path;
      for (const auto& enemy : generator->Enemies()) {
        ASSERT_TRUE(enemy.enemy);
        EXPECT_GE(enemy.waypoints.size(), static_cast<std::size_t>(data.minWaypointCount));
        EXPECT_LE(enemy.waypoints.size(), static_cast<std::size_t>(data.maxWaypointCount));
        for (const auto& waypoint : enemy.waypoints) {
          Engine::NavMeshHit hit;
          ASSERT_TRUE(
              Engine::NavMesh::SamplePosition(waypoint->transform()->position(), hit, 0.5f, Engine::NavMesh::AllAreas))
              << waypoint->name() << " is off the navigation mesh";
          ASSERT_TRUE(Engine::NavMesh::CalculatePath(enemy.enemy->transform()->position(),
                                                     waypoint->transform()->position(), Engine::NavMesh::AllAreas,
                                                     path));
          EXPECT_EQ(path.status(), Engine::NavMeshPathStatus::PathComplete) << waypoint->name();
        }
      }
      int sources = 0;
      for (const Engine::Transform* prop : root->transform()->Find("Props")->children()) {
        if (!prop->gameObject()->GetComponent<Gameplay::Gathering::ResourceSource>()) continue;
        ++sources;
        ASSERT_TRUE(Engine::NavMesh::CalculatePath(spawnPlace, prop->position(), Engine::NavMesh::AllAreas, path))
            << prop->gameObject()->name();
        EXPECT_EQ(path.status(), Engine::NavMeshPathStatus::PathComplete) << prop->gameObject()->name();
      }
      EXPECT_GT(sources, 20);
    }
}

TEST_F(LevelGeneratorTest, FloorTilesComeInTheProportionOfTheirWeights) {
  // 24 forests of 64 tiles from one fixed engine seed: 1536 draws, so each share is within about
  // three standard deviations (at most 0.038) of its weight's.
  Engine::Random::SeedGlobal(5);
  const LevelGeneratorData& data = *Data(LevelName::Forest);
  std::map<std::string, int> counts;
  int all = 0;
  for (int visit = 0; visit < 24; ++visit) {
    store.DeleteKey("ForestLevelLastGenerated");  // a new seed for every visit
    Generate(LevelName::Forest);
    for (const Engine::Transform* child : generator->NavMeshSurface()->transform()->children()) {
      if (child->gameObject()->name().rfind("Tile", 0) != 0) continue;
      ++counts[child->GetChild(0)->gameObject()->name()];  // each tile's ground is named by its kind
      ++all;
    }
  }
  ASSERT_EQ(all, 24 * 64);
  float weights = 0.0f;
  for (float weight : data.tileGenerationRelativeProbabilities) weights += weight;
  for (std::size_t i = 0; i < data.groundTiles.size(); ++i) {
    const std::string kind = data.groundTiles[i]->transform()->GetChild(0)->gameObject()->name();
    const float expected = data.tileGenerationRelativeProbabilities[i] / weights;
    EXPECT_NEAR(static_cast<float>(counts[kind]) / static_cast<float>(all), expected, 0.038f) << kind;
  }
}

TEST_F(LevelGeneratorTest, TheMountainsFollowTheirOwnTrack) {
  EXPECT_EQ(LevelGenerator::LocationTrack(LevelName::Mountains), LevelType::Mountains);
  EXPECT_EQ(Gameplay::Shop::UpgradeLevel::GetLevelType(LevelName::Mountains), LevelType::Mountains);
  EXPECT_THROW((void)LevelGenerator::LocationTrack(LevelName::BattleZone), std::invalid_argument);

  Engine::Random::SeedGlobal(3);
  const Layout first = Generate(LevelName::Mountains);
  const int seed = store.GetInt("MountainsSeed");
  EXPECT_EQ(store.GetInt("MountainsLevelLastGenerated", -1), 0);

  // The forest's level leaves the mountains' layout as it was; the mountains' own level renews it.
  Gameplay::Shop::UpgradeLevel::IncreaseLevel(LevelType::Forest, saves);
  EXPECT_TRUE(Same(Generate(LevelName::Mountains).props, first.props));
  EXPECT_EQ(store.GetInt("MountainsSeed"), seed);
  Gameplay::Shop::UpgradeLevel::IncreaseLevel(LevelType::Mountains, saves);
  EXPECT_FALSE(Same(Generate(LevelName::Mountains).props, first.props));
  EXPECT_EQ(store.GetInt("MountainsLevelLastGenerated", -1), 1);
  EXPECT_NE(store.GetInt("MountainsSeed"), seed);

  // The enemies come from the mountains' entry for mountains level 1, at that entry's levels.
  const auto& entry = Data(LevelName::Mountains)->EnemyData()->enemyData[1];
  ASSERT_FALSE(generator->Enemies().empty());
  for (const auto& enemy : generator->Enemies()) {
    bool listed = false;
    for (const auto& kind : entry.enemies)
      if (enemy.enemy->name() == kind.prefab->name() + "(Clone)") {
        listed = true;
        EXPECT_EQ(enemy.level, kind.level) << enemy.enemy->name();
        EXPECT_EQ(enemy.colorId, kind.color) << enemy.enemy->name();
      }
    EXPECT_TRUE(listed) << enemy.enemy->name() << " is not a kind of mountains entry 1";
  }
  EXPECT_GE(store.GetInt("DinoLevel_RaptorMountain", 0), 2) << "the highest level saved is the entry's";
}

}  // namespace
