// The catalogue as the game reaches it: the one AssetReferences asset under GlobalConfigs of a
// small content folder, its references resolved to the templates and assets they name, and the
// factories built without a catalogue of their own reading it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/UI/Graphics.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"
#include "game/Gameplay/StaticData/StaticDataService.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/Factory/GameFactoryUI.h"
#include "tests/support/TempContent.h"

namespace {
using Common::ConstantsAndEnums::LevelName;
using Infrastructure::AssetManagement::AssetProvider;
using Infrastructure::Factory::AssetReferences;
using Infrastructure::Factory::GameFactory;
using Infrastructure::Factory::GameFactoryUI;

// pickupSpawnersFolder and weapons are plain path strings, while the other entries after $type are
// $ref objects that loading has to turn into pointers. The enemies and stealthCanvas entries are
// left out, which lets the first test check what an omitted entry leaves behind.
constexpr const char* kCatalogue = R"({ "$type": "AssetReferences",
  "clearCanvas": { "Forest": {"$ref": "Prefabs/UI/ForestClearCanvas"} },
  "mainCameraPath": {"$ref": "Prefabs/Camera/MainCamera"},
  "rampageIconPath": {"$ref": "Prefabs/UI/Icons/RampageIcon"},
  "lightningParticlePath": {"$ref": "Prefabs/Particles/Lightning"},
  "pickupPoolSizePath": {"$ref": "Data/Variables/PickupsPoolSize"},
  "npcSpawnData": {"$ref": "Data/Variables/NPCSpawnerData"},
  "onEnableCloseCameraEventPath": {"$ref": "Data/Events/OnEnableCloseCamera"},
  "pickupSpawnersFolder": "Data/Variables/Gathering/Pickups/PickupSpawner",
  "weapons": "Data/StaticData/Weapons" })";

class AssetReferencesTest : public ::testing::Test {
protected:
  // Writes the assets the catalogue names and, on request, the catalogue itself. Each test calls
  // this before it opens a database on the folder.
  void WriteContent(bool withCatalogue) {
    content.Write({
        {"Prefabs/UI/ForestClearCanvas.json", R"({ "$template": true, "name": "ForestClearCanvas" })"},
        {"Prefabs/Camera/MainCamera.json",
         R"({ "$template": true, "name": "MainCamera", "components": [ { "$type": "Camera" } ] })"},
        {"Prefabs/UI/Icons/RampageIcon.json",
         R"({ "$template": true, "name": "RampageIcon", "components": [ { "$type": "Image" } ] })"},
        {"Prefabs/Particles/Lightning.json",
         R"({ "$template": true, "name": "Lightning", "components": [ { "$type": "ParticleSystem" } ] })"},
        {"Data/Variables/PickupsPoolSize.json", R"({ "$type": "IntVariable", "value": 30 })"},
        {"Data/Variables/NPCSpawnerData.json", R"({ "$type": "CountdownObjectSpawnerData" })"},
        {"Data/Events/OnEnableCloseCamera.json", R"({ "$type": "GameEvent" })"},
    });
    // The templates are present either way, so when the flag is false the only thing the factories
    // lack is the catalogue.
    if (withCatalogue) content.Write("GlobalConfigs/AssetReferences.json", kCatalogue);
  }

  // Fixture members outlive the test body, so the world and the content folder are still there
  // when a test's local database is destroyed at the end of its body.
  Engine::World world;
  TestSupport::TempContent content;
};

TEST_F(AssetReferencesTest, TheGlobalCatalogueResolvesItsReferencesAndIsLoadedOnce) {
  WriteContent(true);
  Engine::AssetDatabase db(content.root());
  // Instance() takes no argument, so it can only reach this folder through the database that is
  // current.
  db.MakeCurrent();

  AssetReferences* catalogue = AssetReferences::Instance();
  ASSERT_NE(catalogue, nullptr) << TestSupport::Faults(db);
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  // The second call must give the same pointer: a reload would produce another object and split
  // the state of whoever holds the first.
  EXPECT_EQ(AssetReferences::Instance(), catalogue);

  ASSERT_EQ(catalogue->clearCanvas.size(), 1u);
  // Comparing pointers shows that a resolved reference and a direct Load share one object; a
  // private copy with equal contents would fail here.
  EXPECT_EQ(catalogue->clearCanvas.at(LevelName::Forest).Get(),
            db.Load<Engine::GameObject>("Prefabs/UI/ForestClearCanvas"));
  // The $ref names just the template, yet the field holds the Camera component on it, so the name
  // is read by going back through gameObject(). The icon and particle entries work the same way.
  ASSERT_TRUE(catalogue->mainCameraPath);
  EXPECT_EQ(catalogue->mainCameraPath->gameObject()->name(), "MainCamera");
  ASSERT_TRUE(catalogue->rampageIconPath);
  EXPECT_EQ(catalogue->rampageIconPath->gameObject()->name(), "RampageIcon");
  ASSERT_TRUE(catalogue->lightningParticlePath);
  EXPECT_EQ(catalogue->lightningParticlePath->gameObject()->name(), "Lightning");
  ASSERT_TRUE(catalogue->pickupPoolSizePath);
  EXPECT_EQ(catalogue->pickupPoolSizePath->value, 30);
  EXPECT_EQ(catalogue->npcSpawnData.Get(),
            db.Load<Gameplay::StaticData::CountdownObjectSpawnerData>("Data/Variables/NPCSpawnerData"));
  EXPECT_EQ(catalogue->onEnableCloseCameraEventPath.Get(),
            db.Load<Common::GameEvents::GameEvent>("Data/Events/OnEnableCloseCamera"));
  EXPECT_EQ(catalogue->pickupSpawnersFolder, "Data/Variables/Gathering/Pickups/PickupSpawner");
  EXPECT_EQ(catalogue->weapons, "Data/StaticData/Weapons");
  // An omitted map stays empty and an omitted reference tests false, and neither adds a content
  // error, as the Errors() check above shows.
  EXPECT_TRUE(catalogue->enemies.empty());
  EXPECT_FALSE(catalogue->stealthCanvas);
}

TEST_F(AssetReferencesTest, FactoriesWithoutACatalogueOfTheirOwnReadTheGlobalOne) {
  WriteContent(true);
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  auto assets = std::make_shared<AssetProvider>();
  // No catalogue is passed here or to the UI factory, so both must look up the global asset
  // themselves.
  GameFactory factory(assets, std::make_shared<Gameplay::StaticData::StaticDataService>());
  GameFactoryUI ui(assets);
  Engine::Transform* parent = Engine::GameObject::Create("Root")->transform();
  auto* level = Engine::GameObject::Create("Level")->AddComponent<Gameplay::Levels::Level>();
  // The clear canvas is looked up by level name, and Forest is the one key the catalogue holds.
  level->levelName = LevelName::Forest;

  Engine::Camera* camera = factory.CreateMainCamera(parent);
  Engine::GameObject* window = ui.CreateLevelClearCanvas(*level, nullptr, parent);

  ASSERT_NE(camera, nullptr);
  // The "(Clone)" suffix tells the copy from the template, whose own name is plain "MainCamera".
  EXPECT_EQ(camera->gameObject()->name(), "MainCamera(Clone)");
  EXPECT_EQ(camera->transform()->parent(), parent);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->name(), "ForestClearCanvas(Clone)");
}

TEST_F(AssetReferencesTest, WithoutACatalogueTheFactoriesLogAndCreateNothing) {
  WriteContent(false);
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  auto assets = std::make_shared<AssetProvider>();
  GameFactory factory(assets, std::make_shared<Gameplay::StaticData::StaticDataService>());
  GameFactoryUI ui(assets);
  Engine::Transform* parent = Engine::GameObject::Create("Root")->transform();

  // The capture opens before Instance() and both Create calls, so whatever they log falls inside
  // it.
  Engine::LogCapture capture;
  EXPECT_EQ(AssetReferences::Instance(), nullptr);
  EXPECT_EQ(factory.CreateMainCamera(parent), nullptr);
  EXPECT_EQ(ui.CreateTimerCanvas(parent), nullptr);
  // A null result alone would not reveal an object that was made and then abandoned under the
  // parent; the child count does.
  EXPECT_EQ(parent->childCount(), 0);
  // Each message names the factory and the thing requested, and each must appear exactly once
  // although both factories failed for the same reason.
  EXPECT_EQ(capture.Count("GameFactory: no asset catalogue to create the main camera from"), 1);
  EXPECT_EQ(capture.Count("GameFactoryUI: no asset catalogue to create the timer canvas from"), 1);
}

}  // namespace
