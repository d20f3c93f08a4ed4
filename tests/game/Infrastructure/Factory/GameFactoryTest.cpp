// The game factory on a running world: the player wired from its template, weapons filled from
// their static data, camera sets by level, the pickup and hit-particle pools and the spawners that
// share them, listeners and the HUD joystick. Templates come from a small content folder or are
// built in code; the catalogue is built in code.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/ListenerBasic.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Enemies/EnemySpawner.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"
#include "game/Gameplay/StaticData/EnemySpawnerData.h"
#include "game/Gameplay/StaticData/EnemyStaticData.h"
#include "game/Gameplay/StaticData/StaticDataService.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"
#include "tests/support/TempContent.h"

namespace {
using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::WeaponId;
using Common::DataStructures::NumberVariables::IntVariable;
using Gameplay::Levels::Level;
using Gameplay::StaticData::CountdownObjectSpawnerData;
using Gameplay::StaticData::StaticDataService;
using Gameplay::StaticData::WeaponStaticData;
using Gameplay::WeaponSystems::Weapon;
using Gameplay::WeaponSystems::WeaponSlot;
using Infrastructure::AssetManagement::AssetProvider;
using Infrastructure::Factory::AssetReferences;
using Infrastructure::Factory::GameFactory;
using Infrastructure::Factory::IGameFactory;
using Infrastructure::Services::ObjectPool::IObjectPool;

// Remembers what the factory asks of a pool; hands out nothing.
class RecordingPool final : public IObjectPool {
public:
  // One CreatePool call, kept as plain values. The name is copied out, so a check does not need
  // the pooled object again.
  struct Created {
    std::string name;
    int size;
    int id;
  };
  void CreatePool(const Engine::GameObject& objectToPool, int poolSize, int prefabID) override {
    created.push_back({objectToPool.name(), poolSize, prefabID});
  }
  // Notes the id before returning null, so a test can see that a spawner asked this pool even
  // though it got nothing from it.
  Engine::GameObject* GetPooledObject(int prefabID) override {
    requested.push_back(prefabID);
    return nullptr;
  }
  std::vector<Created> created;
  std::vector<int> requested;
};

// The name is spliced between two raw literals, so the two player templates differ in nothing else
// and the copy's name reveals which was used. "Body/Leg#WeaponSlot" is a child path followed by
// the component wanted on that child.
std::string PlayerTemplate(const std::string& name) {
  // A hand and a leg slot, and a back slot that starts hidden; the equipment kicks with PlayerKick.
  return R"({ "$template": true, "name": ")" + name + R"(",
    "components": [ { "$type": "Player" },
                    { "$type": "EquipmentPlayer", "legWeaponSlot": {"$ref": "Body/Leg#WeaponSlot"},
                      "playerKickWeapon": "PlayerKick" } ],
    "children": [ { "name": "Body", "children": [
      { "name": "Hand", "components": [ { "$type": "WeaponSlot" } ] },
      { "name": "Leg", "components": [ { "$type": "WeaponSlot" } ] },
      { "name": "Back", "active": false, "components": [ { "$type": "WeaponSlot" } ] } ] } ] })";
}

// Shared set-up: a content folder, a current database, loaded weapon data and a factory bound to a
// catalogue in memory. Tests fill or clear catalogue entries after the factory exists, which works
// because the factory was given the catalogue's address and reads the entries when asked.
class GameFactoryTest : public ::testing::Test {
protected:
  GameFactoryTest() {
    // Preferences go to a store in memory that belongs to this fixture, so values cannot carry
    // over from one test to the next.
    Engine::Prefs::SetStore(&store);
    // The damage formula "40" and the critical chance 7 are the numbers the weapon test expects
    // back. The spawner files cover a direct child of the folder, a nested one, an asset of
    // another type and a spawner outside it.
    content.Write({
        {"Prefabs/Weapons/Kick.json",
         R"({ "$template": true, "name": "Kick", "components": [ { "$type": "Weapon", "weaponType": "Leg" } ] })"},
        {"Prefabs/Particles/Hit.json",
         R"({ "$template": true, "name": "Hit", "components": [ { "$type": "ParticleSystem" } ] })"},
        {"Data/Damage/KickDamage.json", R"({ "$type": "BalanceFormula", "priceFormula": "40" })"},
        {"Data/Weapons/Kick.json", R"({ "$type": "WeaponStaticData", "weaponId": "PlayerKick",
           "weaponPrefab": {"$ref": "Prefabs/Weapons/Kick"}, "hitFx": {"$ref": "Prefabs/Particles/Hit"},
           "damage": {"$ref": "Data/Damage/KickDamage"}, "criticalChance": { "constantValue": 7 },
           "isIgnoringArmor": true })"},
        {"Prefabs/Player/Player.json", PlayerTemplate("Player")},
        {"Prefabs/Player/Stickman.json", PlayerTemplate("Stickman")},
        {"Data/Spawners/Wood.json", R"({ "$type": "PickupSpawner" })"},
        {"Data/Spawners/Deeper/Rock.json", R"({ "$type": "PickupSpawner" })"},
        {"Data/Spawners/NotASpawner.json", R"({ "$type": "IntVariable", "value": 3 })"},
        {"Data/Elsewhere/Stray.json", R"({ "$type": "PickupSpawner" })"},
    });
    // The static data service was given only a folder name, so a database must be current before
    // Load() runs. The database itself was opened before these files were written; it finds them
    // when they are loaded.
    db.MakeCurrent();
    staticData->Load();
    // The catalogue entry refers to the Player component and not to the template's root, hence the
    // lookup through Component.
    catalogue.playerPath = Component<Gameplay::Player::Player>("Prefabs/Player/Player");
    catalogue.stickmanPlayerPath = Component<Gameplay::Player::Player>("Prefabs/Player/Stickman");
    parent = Engine::GameObject::Create("LevelRoot")->transform();
    // The offset separates world from local placement: a spawn point at x = 3 must give a copy at
    // x = 3, whereas using 3 as a local position under this parent would give 53.
    parent->SetPosition({50.0f, 0.0f, 0.0f});
  }
  // A destructor body runs before the members are destroyed, so Prefs lets go of the store while
  // the store still exists.
  ~GameFactoryTest() override { Engine::Prefs::SetStore(nullptr); }

  template <class T>
  T* Component(const std::string& path) {
    // A template that fails to load gives null instead of a crash in the constructor, and the test
    // that needs it then fails at its own assertion with the database's faults printed.
    auto* root = db.Load<Engine::GameObject>(path);
    return root ? root->GetComponent<T>() : nullptr;
  }
  Level& MakeLevel(LevelName name) {
    // The component belongs to a new object in the world, so the returned reference stays usable
    // after this method ends and the caller owns nothing.
    auto* level = Engine::GameObject::Create(Engine::EnumToString(name))->AddComponent<Level>();
    level->levelName = name;
    return *level;
  }

  // Declaration order matters, since members are initialised from top to bottom: db reads
  // content.root(), and factory takes staticData and the address of catalogue. Moving either above
  // what it reads would use an unconstructed member.
  Engine::World world;
  TestSupport::TempContent content;
  Engine::AssetDatabase db{content.root()};
  Engine::MemoryPrefsStore store;
  std::shared_ptr<StaticDataService> staticData = std::make_shared<StaticDataService>("Data/Weapons");
  AssetReferences catalogue;
  GameFactory factory{std::make_shared<AssetProvider>(), staticData, &catalogue};
  Engine::Transform* parent = nullptr;
};

// ---- player

TEST_F(GameFactoryTest, CreatePlayerCopiesTheChosenTemplateAtTheSpawnPointAndWiresIt) {
  // The flag selects the catalogue entry: false reads playerPath and true reads
  // stickmanPlayerPath.
  struct Case {
    bool isTestStickman;
    const char* copyName;
  };
  for (const Case c : {Case{false, "Player(Clone)"}, Case{true, "Stickman(Clone)"}}) {
    SCOPED_TRACE(c.copyName);
    Engine::Transform* spawn = Engine::GameObject::Create("Spawn")->transform();
    // A quarter turn about the vertical axis, so a copy left with the identity rotation fails the
    // rotation check.
    spawn->SetPositionAndRotation({3.0f, 1.0f, -2.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    Gameplay::Player::Player* player =
        factory.CreatePlayer(*spawn, parent, MakeLevel(LevelName::Forest), nullptr, c.isTestStickman);

    ASSERT_NE(player, nullptr) << TestSupport::Faults(db);
    Engine::GameObject* root = player->gameObject();
    EXPECT_EQ(root->name(), c.copyName);
    EXPECT_FALSE(root->IsTemplate());
    EXPECT_EQ(root->transform()->parent(), parent);
    EXPECT_NEAR(glm::distance(root->transform()->position(), spawn->position()), 0.0f, 1e-4f);
    // A quaternion and its negation describe the same rotation, so the dot product of two equal
    // rotations may be 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(root->transform()->rotation(), spawn->rotation())), 1.0f, 1e-4f);
    // The player keeps the spawn transform itself, not a position taken from it, so the comparison
    // is by pointer.
    EXPECT_EQ(player->revivePoint.Get(), spawn);

    // The argument true includes inactive objects. Without it the Back slot would be left out and
    // the count would be 2.
    const std::vector<WeaponSlot*> slots = root->GetComponentsInChildren<WeaponSlot>(true);
    ASSERT_EQ(slots.size(), 3u);
    for (WeaponSlot* slot : slots)
      EXPECT_EQ(slot->factory(), &factory) << slot->gameObject()->name() << ", hidden slots included";

    // The equipment was initialised: its kick went into the leg slot through this factory.
    auto* leg = root->transform()->Find("Body/Leg")->gameObject()->GetComponent<WeaponSlot>();
    // The template's slots start empty, so a weapon here can only come from the equipment's set-up
    // during CreatePlayer. It also needs the slot to have its factory by then.
    ASSERT_NE(leg->equippedWeapon.Get(), nullptr);
    EXPECT_EQ(leg->equippedWeapon->weaponId, WeaponId::PlayerKick);
    EXPECT_EQ(leg->equippedWeapon->transform()->parent(), leg->transform());
  }
}

TEST_F(GameFactoryTest, CreatePlayerWithoutATemplateLogsTheFieldAndGivesNull) {
  // playerPath is still set, so the null result also shows that the factory does not fall back on
  // the other player template.
  catalogue.stickmanPlayerPath = nullptr;
  Engine::Transform* spawn = Engine::GameObject::Create("Spawn")->transform();
  Engine::LogCapture capture;
  EXPECT_EQ(factory.CreatePlayer(*spawn, parent, MakeLevel(LevelName::Hub), nullptr, true), nullptr);
  EXPECT_EQ(capture.Count("AssetReferences has no stickmanPlayerPath"), 1);
  EXPECT_EQ(parent->childCount(), 0);
}

// ---- weapons

TEST_F(GameFactoryTest, EveryCreateWeaponFormFillsTheCopyFromTheData) {
  // The result is a reference into the loaded static data. Two of the lambdas below capture it by
  // reference, and the checks compare the copies with it.
  WeaponStaticData& data = factory.GetWeaponData(WeaponId::PlayerKick);
  ASSERT_TRUE(data.weaponPrefab);
  struct Case {
    const char* form;
    // Taking IGameFactory makes the three overloads run through the interface, as a caller that
    // knows only the interface would use them.
    std::function<Weapon*(IGameFactory&, Engine::Transform*)> make;
    bool custom;
  };
  const Case cases[] = {
      {"by id", [](IGameFactory& f, Engine::Transform* p) { return f.CreateWeapon(WeaponId::PlayerKick, p); }, false},
      {"by data", [&](IGameFactory& f, Engine::Transform* p) { return f.CreateWeapon(data, p); }, false},
      {"with a custom formula",
       [&](IGameFactory& f, Engine::Transform* p) {
         // The extra argument is a callable that yields the damage; it takes the place of the
         // data's formula when the damage is asked for.
         return f.CreateWeapon(
             data, [] { return 41.6f; }, p);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // A new hand for each form keeps the copies apart, so the parent check cannot be met by an
    // earlier weapon.
    Engine::Transform* hand = Engine::GameObject::Create("Hand")->transform();
    Weapon* weapon = c.make(factory, hand);
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(weapon, data.weaponPrefab.Get());
    EXPECT_EQ(weapon->transform()->parent(), hand);
    EXPECT_EQ(weapon->weaponId, WeaponId::PlayerKick);
    // The data's formula is stored even when a custom one is given; only customFormula and the
    // result of GetDamage() differ between the forms.
    EXPECT_EQ(weapon->damageFormula.Get(), data.damage.Get());
    EXPECT_FLOAT_EQ(weapon->criticalChance.Value(), 7.0f);
    EXPECT_EQ(weapon->damageParticle.Get(), data.hitFx.Get());
    ASSERT_NE(weapon->damageParticle.Get(), nullptr);
    EXPECT_TRUE(weapon->isIgnoringArmor);
    EXPECT_EQ(weapon->customFormula, c.custom);
    // The custom 41.6 must come out as 42, so the damage is rounded and not cut down to 41. The
    // other two forms evaluate the asset's formula "40".
    EXPECT_EQ(weapon->GetDamage(), c.custom ? 42 : 40);
  }
  // The template itself is never filled.
  EXPECT_EQ(data.weaponPrefab->weaponId, WeaponId::None);
  // The copies had this flag set to true. The template is shared by the data, so filling it by
  // mistake would pass one weapon's settings on to later copies.
  EXPECT_FALSE(data.weaponPrefab->isIgnoringArmor);
  EXPECT_FALSE(data.weaponPrefab->customFormula);
}

// The weapon folder holds data for PlayerKick alone, so any other id takes the failing path. The
// factory logs the id once and throws instead of returning null, and the hand must stay empty.
TEST_F(GameFactoryTest, AWeaponIdWithoutDataIsLoggedAndThrownAndCreatesNothing) {
  Engine::Transform* hand = Engine::GameObject::Create("Hand")->transform();
  Engine::LogCapture capture;
  EXPECT_THROW((void)factory.CreateWeapon(WeaponId::PlayerAxe005, hand), std::out_of_range);
  EXPECT_EQ(capture.CountContaining("PlayerAxe005"), 1);
  EXPECT_EQ(hand->childCount(), 0);
}

// ---- cameras

TEST_F(GameFactoryTest, CreateVirtualCamerasCopiesTheSetOfTheLevel) {
  // Each set holds a different number of cameras; the fighting set has a close-up waiting inactive.
  auto makeSet = [](const char* name, int cameras) {
    // Builds one camera set as a plain object with the given number of child cameras, named
    // Camera0 upwards.
    Engine::GameObject* set = Engine::GameObject::Create(name);
    for (int i = 0; i < cameras; ++i) {
      Engine::GameObject* camera = Engine::GameObject::Create("Camera" + std::to_string(i));
      camera->AddComponent<Engine::VirtualCamera>();
      camera->transform()->SetParent(set->transform(), false);
      // Index 1 is the second camera, so the sets of two and three each hide one. Their expected
      // counts are reached only if the factory also collects inactive cameras.
      if (i == 1) camera->SetActive(false);
    }
    return set;
  };
  catalogue.virtualCamerasHubPath = makeSet("Hub", 1);
  catalogue.virtualCamerasTRexIslandPath = makeSet("TRexIsland", 2);
  catalogue.virtualCamerasFightingPath = makeSet("Fighting", 3);

  // The expected outcome for one level: the name of the copied set and how many cameras are
  // returned from it.
  struct Case {
    LevelName level;
    const char* set;
    std::size_t cameras;
  };
  // Hub and TRexIsland have sets of their own, while Forest and BattleZoneTutorial both fall to
  // the fighting set. The differing counts 1, 2 and 3 catch a list gathered from the wrong set
  // even if the copy's name is right.
  const Case cases[] = {{LevelName::Hub, "Hub(Clone)", 1},
                        {LevelName::TRexIsland, "TRexIsland(Clone)", 2},
                        {LevelName::Forest, "Fighting(Clone)", 3},
                        {LevelName::BattleZoneTutorial, "Fighting(Clone)", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::EnumToString(c.level));
    // Each case gets its own root, so exactly one child means that this call copied one set and
    // nothing else.
    Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
    const std::vector<Engine::VirtualCamera*> cameras = factory.CreateVirtualCameras(root, MakeLevel(c.level));
    ASSERT_EQ(root->childCount(), 1);
    Engine::Transform* copy = root->GetChild(0);
    EXPECT_EQ(copy->gameObject()->name(), c.set);
    ASSERT_EQ(cameras.size(), c.cameras);
    for (Engine::VirtualCamera* camera : cameras)
      EXPECT_EQ(camera->transform()->parent(), copy) << "the copies' cameras, not the template's";
  }
}

TEST_F(GameFactoryTest, OptionalStealthCanvasIsCopiedOnlyWhenConfigured) {
  // The entry starts out empty, and that is an accepted state: the result is null and nothing is
  // left under the parent.
  EXPECT_EQ(factory.CreateStealthUI(parent), nullptr);
  EXPECT_EQ(parent->childCount(), 0);
  // The entry is filled after the factory was built and after one call found it empty, so the
  // second call must read the catalogue again.
  catalogue.stealthCanvas = Engine::GameObject::Create("Stealth");
  Engine::GameObject* canvas = factory.CreateStealthUI(parent);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->transform()->parent(), parent);
}

// The merchant comes later: a catalogue without its template makes no merchant and says nothing
// wrong, while a reference that names no template is a fault of the file and field.
TEST_F(GameFactoryTest, AnAbsentMerchantTemplateIsQuietAndAMisspeltOneIsNamed) {
  Engine::Transform* merchantSpot = Engine::GameObject::Create("MerchantSpot")->transform();
  {
    // The inner block ends the capture before the misspelt catalogue is loaded, so the fault
    // expected there cannot enter the quiet check.
    Engine::LogCapture capture;
    EXPECT_EQ(factory.CreateMerchant(*merchantSpot, parent), nullptr);
    EXPECT_EQ(parent->childCount(), 0);
    // Log levels compare in order of severity, so lines below Warning are allowed and a single
    // warning or error fails, with its text printed.
    for (const Engine::LogLine& line : capture.Lines()) EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.text;
  }
  // The content folder has no Prefabs/TravelingMerchant, so this reference cannot resolve. The
  // file is written after the database has been in use and is still found.
  content.Write("Data/Catalogues/Misspelt.json", R"({ "$type": "AssetReferences",
      "travellingMerchantPath": { "$ref": "Prefabs/TravelingMerchant" } })");
  // A bad reference does not fail the whole asset: the catalogue loads, the field stays empty and
  // the fault goes to Errors().
  auto* misspelt = db.Load<AssetReferences>("Data/Catalogues/Misspelt");
  ASSERT_NE(misspelt, nullptr);
  EXPECT_FALSE(misspelt->travellingMerchantPath);
  // Each error adds 1 only if the file, the field path and the message all match, so unrelated
  // errors do not disturb the count. Exactly 1 means the fault was reported once with all three
  // details.
  int named = 0;
  for (const Engine::ContentError& e : db.Errors())
    named += e.file == "Data/Catalogues/Misspelt.json" && e.path.find("travellingMerchantPath") != std::string::npos &&
             e.message.find("Prefabs/TravelingMerchant") != std::string::npos;
  EXPECT_EQ(named, 1) << TestSupport::Faults(db);
}

TEST_F(GameFactoryTest, PlainCopiesLandWhereTheyAreAsked) {
  // These templates are objects built in code. The factory copies them just as it copies those
  // loaded from the content folder.
  Engine::GameObject* levelTemplate = Engine::GameObject::Create("Forest");
  levelTemplate->AddComponent<Level>()->levelName = LevelName::Forest;
  catalogue.travellingMerchantPath = Engine::GameObject::Create("TravellingMerchant");
  catalogue.autoGatheringCanvasPath = Engine::GameObject::Create("AutoGatheringCanvas");
  Engine::Transform* merchantSpot = Engine::GameObject::Create("MerchantSpot")->transform();
  // With the parent at x = 50, the merchant must still stand at x = -5; taking the spot as a local
  // position would put it at 45.
  merchantSpot->SetPositionAndRotation({-5.0f, 0.0f, 12.0f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));

  // The level is passed as a component and comes back as one, but the whole object is copied; the
  // pointer check below rules out the template itself being returned.
  Level* level = factory.CreateLevel(*levelTemplate->GetComponent<Level>(), parent);
  Engine::GameObject* merchant = factory.CreateMerchant(*merchantSpot, parent);
  Engine::GameObject* autoGathering = factory.CreateAutoGatheringUI(parent);
  // No parent is passed here, so the object must be a root and the given position is its world
  // position.
  Engine::GameObject* empty = factory.CreateEmptyObject("Waypoints", {1.0f, 2.0f, 3.0f});

  ASSERT_NE(level, nullptr);
  EXPECT_NE(level, levelTemplate->GetComponent<Level>());
  EXPECT_EQ(level->levelName, LevelName::Forest);
  EXPECT_EQ(level->transform()->parent(), parent);
  ASSERT_NE(merchant, nullptr);
  EXPECT_EQ(merchant->transform()->parent(), parent);
  EXPECT_NEAR(glm::distance(merchant->transform()->position(), merchantSpot->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(merchant->transform()->rotation(), merchantSpot->rotation())), 1.0f, 1e-4f);
  ASSERT_NE(autoGathering, nullptr);
  EXPECT_EQ(autoGathering->transform()->parent(), parent);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->name(), "Waypoints");
  EXPECT_EQ(empty->transform()->parent(), nullptr);
  EXPECT_NEAR(glm::distance(empty->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
}

TEST_F(GameFactoryTest, SpawnDataGettersHandOutTheirOwnCatalogueEntry) {
  // Four separate objects of one type, so only their addresses tell them apart. A getter that
  // returned a neighbouring entry or a copy would fail.
  CountdownObjectSpawnerData corpse, npc, stickman, merchant;
  catalogue.corpseLootboxData = &corpse;
  catalogue.npcSpawnData = &npc;
  catalogue.stickmanNpcSpawnData = &stickman;
  catalogue.merchantSpawnData = &merchant;
  EXPECT_EQ(factory.CreateCorpseSpawnData(), &corpse);
  EXPECT_EQ(factory.CreateNPCSpawnData(), &npc);
  EXPECT_EQ(factory.CreateStickmanNPCSpawnData(), &stickman);
  EXPECT_EQ(factory.CreateMerchantSpawnData(), &merchant);
}

// ---- pools

class GameFactoryPoolTest : public GameFactoryTest {
protected:
  // The 21 pickup entries in the order their pools are made.
  static constexpr std::array<Engine::Ref<Engine::GameObject> AssetReferences::*, 21> kPickupFields{
      &AssetReferences::pickupWoodPath,          &AssetReferences::pickupWoodMountainPath,
      &AssetReferences::pickupRockPath,          &AssetReferences::pickupBonePath,
      &AssetReferences::pickupSkullPath,         &AssetReferences::pickupGemPath,
      &AssetReferences::pickupDinoEggPath,       &AssetReferences::pickupWeaponPath,
      &AssetReferences::pickupHealingPath,       &AssetReferences::pickupHealthUpPath,
      &AssetReferences::pickupVisualWoodPath,    &AssetReferences::pickupVisualWoodMountainPath,
      &AssetReferences::pickupVisualRockPath,    &AssetReferences::pickupVisualBonePath,
      &AssetReferences::pickupVisualSkullPath,   &AssetReferences::pickupVisualGemPath,
      &AssetReferences::pickupVisualDinoEggPath, &AssetReferences::pickupVisualHeart15Path,
      &AssetReferences::pickupVisualHeart25Path, &AssetReferences::pickupVisualHeart50Path,
      &AssetReferences::pickupVisualHeartPath};

  // Runs after the base constructor, so the catalogue already exists and only its pickup entries,
  // pool size and spawner folder are added here.
  GameFactoryPoolTest() {
    // Templates created in reverse, so creation order cannot stand in for the pool order.
    for (std::size_t i = kPickupFields.size(); i-- > 0;) {
      // The loop condition compares i and then lowers it, so the body sees 20 down to 0. A test of
      // i >= 0 would never end, because the index is unsigned.
      Engine::GameObject* pickup = Engine::GameObject::Create("Pickup" + std::to_string(i));
      pickup->SetActive(false);
      // The Pickup is added once the object is inactive, so the templates themselves lie switched
      // off while copies are made from them.
      pickup->AddComponent<Gameplay::Gathering::Pickup>();  // a template that drops must carry one
      // The pointer to member selects the catalogue field for index i, which ties the number in
      // the name to the place in kPickupFields: Pickup0 is the wood entry and Pickup20 the last
      // heart.
      catalogue.*kPickupFields[i] = pickup;
      // The root object's instance id is the key under which its pool is expected, so it is kept
      // for the checks.
      pickupIds[i] = pickup->GetInstanceID();
    }
    pickupPoolSize.value = 4;
    catalogue.pickupPoolSizePath = &pickupPoolSize;
    // The nested Deeper/Rock counts as inside this folder, while Data/Elsewhere/Stray lies outside
    // it.
    catalogue.pickupSpawnersFolder = "Data/Spawners";
  }

  std::array<int, 21> pickupIds{};
  // The catalogue refers to this member by address, so a test can change or clear the pool size
  // without writing a file.
  IntVariable pickupPoolSize;
  RecordingPool pool;
};

TEST_F(GameFactoryPoolTest, CreatePooledPickupsMakesTwentyOnePoolsKeyedByTemplateRootInOrder) {
  factory.CreatePooledPickups(pool);
  ASSERT_EQ(pool.created.size(), 21u);
  for (std::size_t i = 0; i < pool.created.size(); ++i) {
    SCOPED_TRACE("pool " + std::to_string(i));
    // Names follow the field order and creation ran backwards, so pools made in order of creation
    // would start with Pickup20 and fail at index 0.
    EXPECT_EQ(pool.created[i].name, "Pickup" + std::to_string(i));
    EXPECT_EQ(pool.created[i].id, pickupIds[i]);
    EXPECT_EQ(pool.created[i].size, 4);
  }
}

TEST_F(GameFactoryPoolTest, EverySpawnerInTheFolderAndOnlyThereDrawsFromThePool) {
  // This call also gives the pool to the spawners in the folder, so it has to come before any
  // drop. The folder holds an IntVariable too, which must not upset the pass.
  factory.CreatePooledPickups(pool);
  Engine::GameObject* wood = catalogue.pickupWoodPath.Get();
  for (const char* path : {"Data/Spawners/Wood", "Data/Spawners/Deeper/Rock", "Data/Elsewhere/Stray"}) {
    SCOPED_TRACE(path);
    // The database hands back the object the factory has already connected. The check relies on
    // that sharing, since a fresh copy would know no pool.
    auto* spawner = db.Load<Gameplay::Gathering::PickupSpawner>(path);
    ASSERT_NE(spawner, nullptr) << TestSupport::Faults(db);
    // One pool serves all three paths, so earlier requests are removed before the next spawner is
    // tried.
    pool.requested.clear();
    // The recording pool returns null, yet a pickup is still required. A spawner whose pool gives
    // nothing must therefore produce the pickup in another way.
    ASSERT_NE(spawner->DropPickup(1, *wood, glm::vec3(0.0f), nullptr, nullptr), nullptr);
    const bool inFolder = std::string(path).starts_with("Data/Spawners/");
    // Wood and Rock each ask exactly once, with the id of the template root. Stray must not ask at
    // all, although it drops the same template.
    EXPECT_EQ(pool.requested, inFolder ? std::vector<int>{wood->GetInstanceID()} : std::vector<int>{});
  }
}

TEST_F(GameFactoryPoolTest, RealPoolsHandOutCopiesOfTheirOwnTemplate) {
  // The real pool replaces the recording one here, so this test covers the ids and the pool
  // together: the id a template is stored under must also fetch its copies.
  Infrastructure::Services::ObjectPool::ObjectPool objectPool;
  factory.CreatePooledPickups(objectPool);
  for (std::size_t i = 0; i < kPickupFields.size(); ++i) {
    Engine::GameObject* copy = objectPool.GetPooledObject(pickupIds[i]);
    ASSERT_NE(copy, nullptr) << i;
    EXPECT_EQ(copy->transform()->parent()->gameObject()->name(), "Pool Pickup" + std::to_string(i));
    // The copy just handed out is still counted among the 4, so taking an object does not move it
    // out from under its pool's holder.
    EXPECT_EQ(copy->transform()->parent()->childCount(), 4);
  }
}

TEST_F(GameFactoryPoolTest, AMissingPickupEntryIsLoggedAndTheOthersArePooled) {
  // The gem entry has index 5 in kPickupFields, and the log counts from one, hence number 6. One
  // gap leaves 21 - 1 = 20 pools, so the pass carries on after it.
  catalogue.pickupGemPath = nullptr;
  Engine::LogCapture capture;
  factory.CreatePooledPickups(pool);
  EXPECT_EQ(pool.created.size(), 20u);
  EXPECT_EQ(capture.CountContaining("no pickup template number 6"), 1);
}

TEST_F(GameFactoryPoolTest, WithoutAPoolSizeNoPoolIsMade) {
  // Both sizes are cleared, and each method must log its own missing field and stop before it asks
  // for a pool. No pool of a default size is made.
  catalogue.pickupPoolSizePath = nullptr;
  catalogue.attackParticlePoolSizePath = nullptr;
  Engine::LogCapture capture;
  factory.CreatePooledPickups(pool);
  factory.CreatePooledParticleSystems(pool);
  EXPECT_TRUE(pool.created.empty());
  EXPECT_EQ(capture.Count("AssetReferences has no pickupPoolSizePath"), 1);
  EXPECT_EQ(capture.Count("AssetReferences has no attackParticlePoolSizePath"), 1);
}

TEST_F(GameFactoryPoolTest, HitParticlePoolsAreKeyedByTheParticleComponentInOrder) {
  // The four entries are listed in the order in which their pools are expected, and the indices
  // below rely on it.
  const std::array<Engine::Ref<Engine::ParticleSystem> AssetReferences::*, 4> fields{
      &AssetReferences::lightningParticlePath, &AssetReferences::usualPlayerAttackParticlePath,
      &AssetReferences::rexBiteParticlePath, &AssetReferences::dinoAttackParticlePath};
  std::array<Engine::ParticleSystem*, 4> particles{};
  for (std::size_t i = fields.size(); i-- > 0;) {
    Engine::GameObject* holder = Engine::GameObject::Create("Particle" + std::to_string(i));
    // The catalogue entry is the component, so its instance id is the pool key. The object holding
    // it has an id of its own, and using that one would make lookups by component miss; the check
    // for unequal ids below guards this.
    particles[i] = holder->AddComponent<Engine::ParticleSystem>();
    catalogue.*fields[i] = particles[i];
  }
  IntVariable size;
  // Differs from the pickup size of 4, so a mix-up of the two size entries would show in the
  // sizes.
  size.value = 6;
  catalogue.attackParticlePoolSizePath = &size;

  factory.CreatePooledParticleSystems(pool);

  ASSERT_EQ(pool.created.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pool.created[i].name, "Particle" + std::to_string(i));
    EXPECT_EQ(pool.created[i].id, particles[i]->GetInstanceID());
    EXPECT_NE(pool.created[i].id, particles[i]->gameObject()->GetInstanceID());
    EXPECT_EQ(pool.created[i].size, 6);
  }
}

// ---- listeners and HUD

TEST_F(GameFactoryTest, CreateListenerRegistersWithTheEventWhileItsObjectIsActive) {
  Common::GameEvents::GameEvent event;
  Engine::GameObject* active = Engine::GameObject::Create("Active");
  Engine::GameObject* inactive = Engine::GameObject::Create("Inactive");
  // The object is switched off before it gets its listener, so the listener begins life on an
  // inactive object.
  inactive->SetActive(false);

  Common::GameEvents::ListenerBasic* now = factory.CreateListener(*active, event);
  Common::GameEvents::ListenerBasic* later = factory.CreateListener(*inactive, event);

  ASSERT_NE(now, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(now->gameObject(), active);
  EXPECT_EQ(now->myEvent.Get(), &event);
  EXPECT_TRUE(now->enabled());
  EXPECT_TRUE(event.HasListener(now));
  // The component exists and knows its event, but it must not be registered while its object is
  // off, or it would answer events from hidden objects.
  EXPECT_FALSE(event.HasListener(later));
  // Switching the object on is enough to register the listener; the factory is not called again.
  inactive->SetActive(true);
  EXPECT_TRUE(event.HasListener(later));
  EXPECT_EQ(event.ListenerCount(), 2u);
  event.Raise();  // an empty response answers without fault
}

TEST_F(GameFactoryTest, HudJoystickSitsOnTheFirstChildWithItsRingAndKnobAndSurvivesLoads) {
  // Makes an object with a RectTransform, under a parent if one is given, and returns it so that
  // calls can be nested.
  auto rectObject = [](const char* name, Engine::Transform* under) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->AddComponent<Engine::RectTransform>();
    if (under) object->transform()->SetParent(under, false);
    return object;
  };
  Engine::GameObject* hud = rectObject("JoystickHUD", nullptr);
  Engine::GameObject* area = rectObject("TouchArea", hud->transform());
  // The inner call runs first and makes Background, and Handle is then placed beneath it, giving
  // the path Background/Handle.
  rectObject("Handle", rectObject("Background", area->transform())->transform());
  rectObject("Handle", rectObject("Background", hud->transform())->transform());  // a second child, not the joystick
  catalogue.hudJoystickPath = hud;

  // The joystick type is chosen by the template argument and no parent is passed. The HUD template
  // carries no joystick, so the factory has to add the component to the copy.
  auto* joystick = factory.CreateHudJoystick<GameUI::FloatingJoystick>();

  ASSERT_NE(joystick, nullptr);
  Engine::Transform* copyArea = joystick->transform();
  Engine::Transform* copyRoot = copyArea->parent();
  ASSERT_NE(copyRoot, nullptr);
  EXPECT_EQ(copyRoot->gameObject()->name(), "JoystickHUD(Clone)");
  EXPECT_EQ(copyRoot->GetChild(0), copyArea);
  // Objects in the persistent scene are not removed when another scene is loaded, which is what
  // lets the joystick stay in use across levels.
  EXPECT_EQ(copyRoot->gameObject()->scene(), world.persistentScene());
  EXPECT_EQ(hud->GetComponentInChildren<GameUI::FloatingJoystick>(true), nullptr) << "the template is left alone";
  ASSERT_NE(joystick->background.Get(), nullptr);
  ASSERT_NE(joystick->handle.Get(), nullptr);
  // The second child has a Background and Handle of the same names, so the check compares
  // transforms. A search through the whole copy by name could pick the wrong pair.
  EXPECT_EQ(joystick->background->transform(), copyArea->Find("Background"));
  EXPECT_EQ(joystick->handle->transform(), copyArea->Find("Background/Handle"));
}

}  // namespace

// ---- creatures
namespace {

TEST_F(GameFactoryTest, EnemiesAreCopiedInactiveGivenTheirWaypointsAndSwitchedOnWhenConfigured) {
  Engine::GameObject* waypointTemplate = Engine::GameObject::Create("WaypointTemplate");
  waypointTemplate->AddComponent<Gameplay::Enemies::AI::Waypoint>();
  catalogue.waypointPath = waypointTemplate;
  Engine::GameObject* raptor = Engine::GameObject::Create("Raptor");
  auto* patrolTemplate = raptor->AddComponent<Gameplay::Enemies::NPC::Patrolling>();
  // Patrolling is disabled on the template, so the copy starts with it disabled too.
  // ConfigureEnemy has to enable it once the waypoints are in place.
  patrolTemplate->SetEnabled(false);

  std::vector<Gameplay::Enemies::AI::Waypoint*> loop;
  for (int i = 1; i <= 3; ++i) {
    // The points stand at x = 1, 2 and 3 in world space; taken as local positions under the parent
    // at x = 50 they would be at 51, 52 and 53. The copies bear the requested name without
    // "(Clone)".
    Engine::GameObject* point = factory.CreateWaypoint("Raptor-waypoint", {static_cast<float>(i), 0.0f, 2.0f}, parent);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name(), "Raptor-waypoint");
    EXPECT_EQ(point->transform()->parent(), parent);
    EXPECT_EQ(point->transform()->position(), glm::vec3(static_cast<float>(i), 0.0f, 2.0f));
    loop.push_back(point->GetComponent<Gameplay::Enemies::AI::Waypoint>());
  }

  // Spawning and configuring are separate steps. The copy comes back inactive, so nothing on it
  // runs before ConfigureEnemy has given it its route. The quaternion lists w first, so this is
  // the identity rotation.
  Engine::GameObject* copy = factory.SpawnEnemy(*raptor, {5.0f, 0.0f, 5.0f}, glm::quat(1, 0, 0, 0), parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf()) << "unconfigured copies wait";
  EXPECT_TRUE(raptor->activeSelf()) << "the template is switched on again";
  factory.ConfigureEnemy(*copy, nullptr, loop);
  EXPECT_TRUE(copy->activeSelf());
  auto* patrolling = copy->GetComponent<Gameplay::Enemies::NPC::Patrolling>();
  ASSERT_EQ(patrolling->waypoints.size(), 3u);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The order is kept, since it is the route walked, and each waypoint is linked back to the
    // spawned copy and not to the template.
    EXPECT_EQ(patrolling->waypoints[i].Get(), loop[i]);
    EXPECT_EQ(loop[i]->linkedAgent.Get(), copy);
  }
  EXPECT_TRUE(patrolling->enabled());
}

TEST_F(GameFactoryTest, APatrollerGivenNoWaypointsIsNamedAndAMissingWaypointTemplateGivesNull) {
  Engine::LogCapture log;
  // The fixture leaves waypointPath empty, so this call finds no template, logs the field and
  // returns null.
  EXPECT_EQ(factory.CreateWaypoint("Lost", {0.0f, 0.0f, 0.0f}, parent), nullptr);
  EXPECT_TRUE(log.Contains("AssetReferences has no waypointPath"));
  Engine::GameObject* raptor = Engine::GameObject::Create("Raptor");
  raptor->AddComponent<Gameplay::Enemies::NPC::Patrolling>()->SetEnabled(false);
  Engine::GameObject* copy = factory.SpawnEnemy(*raptor, {}, glm::quat(1, 0, 0, 0), parent);
  // An empty route is not fatal: the enemy is named in the log and switched on, but its Patrolling
  // stays disabled, so it never runs without a waypoint.
  factory.ConfigureEnemy(*copy, nullptr, {});
  EXPECT_TRUE(log.Contains("Enemy '" + copy->name() + "' patrols but was given no waypoints; it stands where it is"));
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(copy->GetComponent<Gameplay::Enemies::NPC::Patrolling>()->enabled());
}

// A spawner record's colorId dresses the spawned enemy in that variant of its colours, in copies
// of its own; -1 keeps the template's look, and so does an id the colours do not have (named).
TEST_F(GameFactoryTest, ASpawnersColourIdDressesItsEnemyInThatVariant) {
  // Sand is colour variant 0 and Crimson is variant 1, while the template's own body is Green. The
  // three colours differ clearly, so the drawn colour tells which variant was applied.
  content.Write({
      {"Materials/Green.json", R"({ "$type": "Material", "colors": { "_Color": [0, 1, 0, 1] } })"},
      {"Materials/Sand.json", R"({ "$type": "Material", "colors": { "_Color": [1, 0.9, 0.6, 1] } })"},
      {"Materials/Crimson.json", R"({ "$type": "Material", "colors": { "_Color": [0.8, 0, 0.1, 1] } })"},
      {"Data/Colors/RaptorColors.json", R"({ "$type": "ColorData", "colors": [
          { "materials": [ { "$ref": "Materials/Sand" } ] },
          { "materials": [ { "$ref": "Materials/Crimson" } ] } ] })"},
      {"Prefabs/Enemies/Raptor.json", R"({ "$template": true, "name": "Raptor",
          "components": [ { "$type": "Enemy", "renderers": [ { "$ref": "Body#MeshRenderer" } ],
                            "colorAsset": { "$ref": "Data/Colors/RaptorColors" } } ],
          "children": [ { "name": "Body", "components": [ { "$type": "MeshRenderer",
              "sharedMaterials": [ { "$ref": "Materials/Green" } ] } ] } ] })"},
      {"Data/Enemies/Raptor.json", R"({ "$type": "EnemyStaticData", "prefab": { "$ref": "Prefabs/Enemies/Raptor" } })"},
  });
  // The spawner template is built in code, while the enemy it spawns comes from the content files
  // through the static data record.
  Engine::GameObject* spawnerTemplate = Engine::GameObject::Create("EnemySpawner");
  spawnerTemplate->AddComponent<Gameplay::Enemies::EnemySpawner>();
  catalogue.enemySpawner = spawnerTemplate;
  auto* raptor = db.Load<Gameplay::StaticData::EnemyStaticData>("Data/Enemies/Raptor");
  ASSERT_NE(raptor, nullptr) << TestSupport::Faults(db);
  auto* sand = db.Load<Engine::Material>("Materials/Sand");
  ASSERT_NE(sand, nullptr);
  // Reads the colour actually drawn on the Body child. It checks nothing for null, so it suits
  // only enemies with the shape of the Raptor template above.
  auto colourOf = [](const Engine::GameObject& enemy) {
    return enemy.transform()
        ->Find("Body")
        ->gameObject()
        ->GetComponent<Engine::MeshRenderer>()
        ->drawnMaterial()
        ->color();
  };

  // One colour id with the colour the body must show and whether the log must complain about the
  // id.
  struct Case {
    int colorId;
    glm::vec4 colour;
    bool named;
  };
  // Two variants exist, so 0 and 1 are valid and 2 is the first id out of range. Both -1 and 2
  // keep green, but only 2 is reported, because -1 is the ordinary way to ask for no change.
  const Case cases[] = {{-1, {0, 1, 0, 1}, false},
                        {0, {1, 0.9f, 0.6f, 1}, false},
                        {1, {0.8f, 0, 0.1f, 1}, false},
                        {2, {0, 1, 0, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorId);
    Gameplay::StaticData::EnemySpawnerData record;
    record.data = raptor;
    record.colorId = c.colorId;
    auto* spawner = factory.CreateEnemySpawner(record, factory, nullptr, parent);
    ASSERT_NE(spawner, nullptr);
    // Opened after the spawner is made, so it counts what Spawn() logs: the colour is applied when
    // the enemy is spawned.
    Engine::LogCapture capture;
    Engine::GameObject* enemy = spawner->Spawn();
    ASSERT_NE(enemy, nullptr);
    EXPECT_LT(glm::distance(colourOf(*enemy), c.colour), 1e-5f);
    // The same message is looked for in all four cases, so a valid id that wrongly complained
    // about variant 2 would fail as well.
    EXPECT_EQ(capture.CountContaining("has no colour variant 2 (2 variants)"), c.named ? 1 : 0);
    const Engine::Material* drawn =
        enemy->transform()->Find("Body")->gameObject()->GetComponent<Engine::MeshRenderer>()->drawnMaterial();
    // Only for id 0 can the drawn material be compared with Sand. The colour is equal but the
    // pointer must differ, otherwise a later change to this enemy would recolour every user of the
    // asset.
    if (c.colorId == 0) {
      EXPECT_NE(drawn, sand) << "the enemy's own copy, not the shared asset";
    }
  }
  // Checked after all four spawns: the prefab is shared by them, so a variant applied to it
  // instead of the copy would show up here.
  EXPECT_LT(glm::distance(colourOf(*raptor->prefab), glm::vec4(0, 1, 0, 1)), 1e-5f) << "the template kept its look";
}

}  // namespace
