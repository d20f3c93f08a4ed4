// The weapon spawner: which variant comes next after the player's saved weapon, saving the choice
// as the player's weapon or pickaxe, and the one pickup that shows the weapon.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/Shop/WeaponSpawner.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"

namespace {

using namespace PickupTesting;
using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::WeaponId;
using Common::ConstantsAndEnums::WeaponType;
using Gameplay::Shop::WeaponSpawner;
using Gameplay::StaticData::WeaponStaticData;
using Gameplay::WeaponSystems::EquipmentPlayer;
using Gameplay::WeaponSystems::Weapon;

// Only the weapon data is asked for; everything else a factory builds is out of this test.
class WeaponDataFactory final : public Infrastructure::Factory::IGameFactory {
public:
  // Filled by the fixture's AddWeapon. The pointers are not owned here; the fixture's _data keeps
  // the objects alive.
  std::map<WeaponId, WeaponStaticData*> data;

  // An id that was not added throws from at(), so a variant without data fails the test at once
  // instead of giving a null reference.
  WeaponStaticData& GetWeaponData(WeaponId id) override { return *data.at(id); }
  // From here on the overrides exist to satisfy the interface. They return null or empty values or
  // do nothing, so a test that came to depend on one of them would get no object.
  Gameplay::Player::Player* CreatePlayer(Engine::Transform&, Engine::Transform*, const Gameplay::Levels::Level&,
                                         Engine::Camera*, bool) override {
    return nullptr;
  }
  Gameplay::Levels::Level* CreateLevel(const Gameplay::Levels::Level&, Engine::Transform*) override { return nullptr; }
  Engine::Camera* CreateMainCamera(Engine::Transform*) override { return nullptr; }
  std::vector<Engine::VirtualCamera*> CreateVirtualCameras(Engine::Transform*,
                                                           const Gameplay::Levels::Level&) override {
    return {};
  }
  Engine::GameObject* CreateAutoGatheringUI(Engine::Transform*) override { return nullptr; }
  Engine::GameObject* CreateStealthUI(Engine::Transform*) override { return nullptr; }
  Engine::GameObject* CreateEmptyObject(const std::string&, glm::vec3) override { return nullptr; }
  Engine::GameObject* CreateObject(const Engine::GameObject&, glm::vec3, glm::quat, Engine::Transform*) override {
    return nullptr;
  }
  Engine::GameObject* CreateMerchant(const Engine::Transform&, Engine::Transform*) override { return nullptr; }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateCorpseSpawnData() override { return nullptr; }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateNPCSpawnData() override { return nullptr; }
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateMerchantSpawnData() override { return nullptr; }
  void CreatePooledParticleSystems(Infrastructure::Services::ObjectPool::IObjectPool&) override {}
  void CreatePooledPickups(Infrastructure::Services::ObjectPool::IObjectPool&) override {}
  Common::GameEvents::ListenerBasic* CreateListener(Engine::GameObject&, Common::GameEvents::GameEvent&) override {
    return nullptr;
  }
  Weapon* CreateWeapon(WeaponId, Engine::Transform*) override { return nullptr; }
  Weapon* CreateWeapon(const WeaponStaticData&, Engine::Transform*) override { return nullptr; }
  Weapon* CreateWeapon(const WeaponStaticData&, std::function<float()>, Engine::Transform*) override { return nullptr; }
};

// Builds one spawner with three variants: an axe at index 0, a pickaxe at 1 and a special axe at
// 2. Saved weapons are positions in this list, so the expected numbers in the tests depend on its
// order.
class WeaponSpawnerTest : public PickupFixture {
protected:
  WeaponSpawnerTest() {
    AddWeapon(WeaponId::PlayerAxe001, WeaponType::Weapon, false);
    AddWeapon(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, false);
    AddWeapon(WeaponId::PlayerAxeMjolnir, WeaponType::Weapon, true);
    auto* object = Engine::GameObject::Create("Reward");
    // The object stays inactive until every field is set and is switched on at the end of the
    // constructor, so the spawner does not come alive half configured.
    object->SetActive(false);
    weaponSpawner = object->AddComponent<WeaponSpawner>();
    weaponSpawner->Construct(&factory);
    weaponSpawner->pickup = pickupTemplate;
    weaponSpawner->spawner = &spawner;
    weaponSpawner->weaponVariants = {WeaponId::PlayerAxe001, WeaponId::PlayerPickaxe, WeaponId::PlayerAxeMjolnir};
    // Where the walk continues after the last variant: at index 1, which leaves the first axe out
    // of later rounds.
    weaponSpawner->minimalIndexAfterAllWeaponsSeen = IntReference(UseChoice::MemoryVariable, 1);
    object->SetActive(true);
  }

  // Registers a weapon's data and an inactive template for it. The id and type are set on the data
  // alone and not on the Weapon component, so a test can see the spawner copy them over.
  void AddWeapon(WeaponId id, WeaponType type, bool special) {
    auto& d = *_data.emplace_back(std::make_unique<WeaponStaticData>());
    d.weaponId = id;
    d.weaponType = type;
    d.isIgnoringArmor = true;
    auto* visual = Engine::GameObject::Create(Engine::EnumToString(id));
    visual->SetActive(false);
    Weapon* weapon = visual->AddComponent<Weapon>();
    weapon->isWeaponSpecial = special;
    d.weaponPrefab = weapon;
    // The data sits behind a unique_ptr, so this address stays valid when _data grows with the
    // next weapon.
    factory.data[id] = &d;
  }

  WeaponDataFactory factory;
  std::vector<std::unique_ptr<WeaponStaticData>> _data;
  WeaponSpawner* weaponSpawner = nullptr;
};

// The next index is the saved one plus 1. With nothing saved, -1 leads to 0; after 2, the last,
// the walk returns to the configured minimum 1 and not to 0.
TEST_F(WeaponSpawnerTest, WalksToTheWeaponAfterTheSavedOneAndLoopsBackAfterTheLast) {
  struct Step {
    int savedIndex;  // -1: nothing saved
    int expected;
  };
  for (const Step s : {Step{-1, 0}, Step{0, 1}, Step{1, 2}, Step{2, 1}}) {
    // Empties the store so that each step starts from its own saved index, and the -1 step from
    // none.
    store.DeleteAll();
    if (s.savedIndex >= 0) EquipmentPlayer::SaveWeapon(TargetType::Player, s.savedIndex);
    EXPECT_EQ(weaponSpawner->SpawnBasedOnWeaponLevel(), s.expected) << "saved " << s.savedIndex;
    // The spawner also remembers the index it returned, so later callers can ask which variant is
    // on show.
    EXPECT_EQ(weaponSpawner->GetItemIdx(), s.expected);
  }
}

TEST_F(WeaponSpawnerTest, SavingFillsTheTemplateAndSavesByTypeButNeverASpecialWeapon) {
  CreatePools(2);
  // Saving is off unless asked for, as the last test shows, and is switched on here before the
  // first spawn.
  weaponSpawner->saveWeaponToPrefs = true;
  world().Step(kFrame);

  weaponSpawner->SpawnItemByIdx(1);
  EXPECT_EQ(EquipmentPlayer::GetSavedPickaxeIdx(TargetType::Player), 1);
  // The pickaxe goes to its own slot. The weapon slot still reads -1, its value when nothing has
  // been saved.
  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player), -1);
  const Weapon* pickaxe = factory.data[WeaponId::PlayerPickaxe]->weaponPrefab.Get();
  // These values were set on the data alone, so finding them on the template proves that the spawn
  // filled it in.
  EXPECT_EQ(pickaxe->weaponId, WeaponId::PlayerPickaxe);
  EXPECT_EQ(pickaxe->weaponType, WeaponType::Pickaxe);
  EXPECT_TRUE(pickaxe->isIgnoringArmor);

  weaponSpawner->SpawnItemByIdx(0);
  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player), 0);
  // A special weapon is shown and its template filled like the others, but the save keeps index 0,
  // so the next walk still starts from the ordinary axe.
  weaponSpawner->SpawnItemByIdx(2);
  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player), 0) << "the special weapon is not saved";
  EXPECT_EQ(factory.data[WeaponId::PlayerAxeMjolnir]->weaponPrefab->weaponId, WeaponId::PlayerAxeMjolnir);
}

TEST_F(WeaponSpawnerTest, ThrowsOnePickupOfValueOneShowingTheWeaponAndSavesNothingByDefault) {
  CreatePools(1);
  world().Step(kFrame);
  // Nothing is saved in this test, so the walk yields index 0 and the pickup shows the first axe.
  weaponSpawner->SpawnWeaponByPlayerLevel();
  // Stops the test when no pickup is live, because the next line dereferences the first item.
  ASSERT_EQ(livePickups.Count(), 1);
  const auto* pickup = livePickups.Items().begin()->Transform()->gameObject()->GetComponent<Pickup>();
  EXPECT_EQ(pickup->GetAmount(), 1);
  // The pickup shows the template's own object as its visual. The factory's CreateWeapon returns
  // null here, so the picture cannot have come from there.
  EXPECT_EQ(pickup->GetVisual(), factory.data[WeaponId::PlayerAxe001]->weaponPrefab->gameObject());
  // Spawning alone must not change the player's equipment: both slots still read -1.
  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player), -1);
  EXPECT_EQ(EquipmentPlayer::GetSavedPickaxeIdx(TargetType::Player), -1);
}

}  // namespace
