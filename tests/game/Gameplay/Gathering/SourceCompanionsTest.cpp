// The smaller companions: hub resources shown by the world flag, building list entries.
#include <gtest/gtest.h>

#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Gameplay/Gathering/BuildingListSubscriberUnsubscriber.h"
#include "game/Gameplay/Gathering/LoadHubResource.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

// SourcesFixture's constructor runs first and installs a fresh service container, so this
// constructor can add the save service to that same container. The prefs store is set before the
// service is made, so the service never exists without one.
class SourceCompanionsTest : public SourcesFixture {
protected:
  SourceCompanionsTest() {
    Engine::Prefs::SetStore(&store);
    saves = std::make_shared<Infrastructure::PlayerProgress::SaveLoadService>();
    Infrastructure::Services::ServiceRegistrator(
        *Infrastructure::Services::ServiceContext::Instance()->ServiceContainer)
        .RegisterSingle<Infrastructure::PlayerProgress::ILoadSaveSerice>(saves);
  }
  // The destructor body runs before the members go, so the prefs let go of `store` while it is
  // still alive.
  ~SourceCompanionsTest() override { Engine::Prefs::SetStore(nullptr); }

  Engine::GameObject* HubResource(PickupType type) {
    auto* object = Engine::GameObject::Create("HubResource");
    object->AddComponent<G::LoadHubResource>()->resourceType = type;
    return object;
  }

  Engine::MemoryPrefsStore store;
  std::shared_ptr<Infrastructure::PlayerProgress::SaveLoadService> saves;
};

TEST_F(SourceCompanionsTest, HubTreesAndRocksShowOnlyOnceTheForestIsClear) {
  struct Case {
    PickupType type;
    bool forestClear;
    bool shown;
  };
  // Wood and Rock follow the flag both ways. Bone is shown with the flag false and Gem with it
  // true.
  const Case cases[] = {
      {PickupType::Wood, false, false}, {PickupType::Rock, false, false}, {PickupType::Wood, true, true},
      {PickupType::Rock, true, true},   {PickupType::Bone, false, true},  {PickupType::Gem, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << (c.forestClear ? " clear" : " not clear"));
    Gameplay::Tutorial::WorldTriggers triggers;
    triggers.isFakeForestClear = c.forestClear;
    // Saved before the object is created, so the flag is in place however early the component
    // reads it.
    saves->SaveWorldTriggers(triggers);
    Engine::GameObject* object = HubResource(c.type);
    Step();
    EXPECT_EQ(object->activeSelf(), c.shown);
    Engine::DestroyImmediate(object);
  }
}

TEST_F(SourceCompanionsTest, ABuildingIsListedFromItsStartUntilItIsDestroyed) {
  // The entry is given the address of this local list, so the root has to be destroyed before the
  // test returns.
  RuntimeListTargetIDs buildings;
  auto* root = Engine::GameObject::Create("Blacksmith");
  auto* center = Engine::GameObject::Create("Center");
  center->transform()->SetParent(root->transform(), false);
  center->transform()->SetLocalPosition({1, 0, 2});
  auto* entry = root->AddComponent<G::BuildingListSubscriberUnsubscriber>();
  entry->buildingRootObject = root;
  entry->buildingCenterTransform = center->transform();
  entry->buildingsOnLevel = &buildings;
  entry->targetType = TargetType::Building;
  // Adding and wiring the component lists nothing yet; the entry appears during the first step.
  EXPECT_EQ(buildings.Count(), 0);
  Step();
  ASSERT_EQ(buildings.Count(), 1);
  // The id mixes two objects: its number is the root's instance id, while its transform is the
  // child's, one unit along x and two along z from the root.
  const TargetID id = *buildings.Items().begin();
  EXPECT_EQ(id.UniqueId(), root->GetInstanceID());
  EXPECT_EQ(id.Transform(), center->transform());
  EXPECT_EQ(id.ResourceType(), TargetType::Building);
  root->SetActive(false);
  EXPECT_EQ(buildings.Count(), 1) << "only destruction takes it out";
  Engine::DestroyImmediate(root);
  EXPECT_EQ(buildings.Count(), 0);
}

}  // namespace
}  // namespace SourcesTesting
