// The hub's blockages on the shipped content, through GameSession with the SQLite save: the
// forest road's trunks stand and its gate is shut; once unlocked and paid from the player's stock,
// the remover plays the wood gathering with the input off for its seconds, records the cleared
// fact once, removes the trunks and the gate opens. A second process on the same save finds the
// road clear from the start. The gates show the stage of their location's upgrade track.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/Animation/Animator.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Building/BlockageRemover.h"
#include "game/Gameplay/Building/BuildingStages.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

class HubBlockagesTest : public TestSupport::ShippedGameTest {
protected:
  HubBlockagesTest() : ShippedGameTest("blockages") {}

  std::unique_ptr<GameSession> OpenHub(const std::string& saveName = "save") {
    auto session = std::make_unique<GameSession>(Options(saveName));
    session->Start();
    const bool ready = session->world().StepUntil([&] { return InLoop(*session, LevelName::Hub); }, 600);
    EXPECT_TRUE(ready) << session->Summary();
    return session;
  }

  static Engine::Transform* Hub() { return PrefabLevelLoadingState::CurrentLevel()->transform(); }
  static Engine::GameObject* Find(const char* path) {
    Engine::Transform* t = Hub()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static bool PlayerInput() { return Common::GameEvents::GlobalBools::Instance()->PlayerInput()->value; }
};

TEST_F(HubBlockagesTest, AClearedForestBlockageOpensTheForestGateAndIsGoneAtTheNextLoad) {
  int removed = 0;
  auto removedSubscription =
      Common::GameEvents::ProgressEvents::BlockageRemoved.Subscribe([&](BuildingType site, BlockageType type) {
        EXPECT_EQ(site, BuildingType::ForestBlockage);
        EXPECT_EQ(type, BlockageType::Forest);
        ++removed;
      });
  {
    std::unique_ptr<GameSession> session = OpenHub();
    ASSERT_NE(Find("Blockages/ForestBlockage/Blockage"), nullptr) << "the trunks lie across the road";
    Engine::GameObject* site = Find("Blockages/ForestBlockage/Blockage/Site");
    Engine::GameObject* portal = Find("GateHubToForest/Portal");
    Engine::GameObject* notice = Find("GateHubToForest/Notice");
    ASSERT_TRUE(site && portal && notice);
    EXPECT_FALSE(site->activeInHierarchy()) << "hidden until it is unlocked";
    EXPECT_FALSE(portal->activeInHierarchy()) << "the gate is shut while the road is blocked";
    EXPECT_TRUE(notice->activeInHierarchy());

    // Unlocked in the hub: the reveal shows the site at once.
    Gameplay::Levels::WorldProgress::Get().WorldTriggers().SetBuildingUnlocked(BuildingType::ForestBlockage, true);
    session->assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/Reveal_ForestBlockage")->Raise();
    EXPECT_TRUE(site->activeInHierarchy());

    Gameplay::Gathering::ResourcesManager::AddResources(PickupType::Wood, 26);
    PlacePlayer({0.0f, 0.1f, 19.5f});
    auto* remover = Find("Blockages/ForestBlockage")->GetComponent<Gameplay::Building::BlockageRemover>();
    ASSERT_NE(remover, nullptr);
    ASSERT_TRUE(session->world().StepUntil([&] { return remover->IsClearing(); }, 60 * 10)) << session->Summary();
    EXPECT_EQ(Gameplay::Gathering::ResourcesManager::GetResourceAmount(PickupType::Wood), 6) << "the price, 20 wood";

    // The clearing: the player swings at the trunks with the input off for 2 s.
    Engine::LogCapture capture;
    auto* animator = Engine::FindObjectOfType<Gameplay::Player::Player>()->animator.Get();
    ASSERT_NE(animator, nullptr);
    const float started = session->world().time().time;
    session->StepFrames(3);
    EXPECT_TRUE(animator->GetBool("GatheringWood"));
    EXPECT_FALSE(PlayerInput());
    session->StepFrames(60);  // one second in: still clearing, nothing recorded yet
    EXPECT_TRUE(remover->IsClearing());
    EXPECT_FALSE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().IsBlockageCleaned(BlockageType::Forest));
    ASSERT_TRUE(session->world().StepUntil([&] { return !remover->IsClearing(); }, 120));
    EXPECT_NEAR(session->world().time().time - started, 2.0f, 0.1f);
    session->StepFrames(3);
    EXPECT_TRUE(PlayerInput());
    EXPECT_FALSE(animator->GetBool("GatheringWood")) << "the swinging stops with the clearing";
    EXPECT_TRUE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().IsBlockageCleaned(BlockageType::Forest));
    EXPECT_EQ(capture.Count("TutorialEventMessage: <color=green>Forest blockage cleared</color>"), 1);
    EXPECT_EQ(Find("Blockages/ForestBlockage/Blockage"), nullptr) << "the trunks are gone";
    EXPECT_TRUE(portal->activeInHierarchy()) << "the gate opens";
    EXPECT_FALSE(notice->activeInHierarchy());

    // Asked again (the finished visual does so at every load): nothing more happens.
    remover->RemoveBlockageAnimation();
    session->StepFrames(180);
    EXPECT_FALSE(remover->IsClearing());
    EXPECT_TRUE(PlayerInput());
    EXPECT_EQ(removed, 1);
  }

  // A second process: the trunks are removed as soon as they are created, the gate is open.
  std::unique_ptr<GameSession> again = OpenHub();
  again->StepFrames(2);
  EXPECT_EQ(Find("Blockages/ForestBlockage/Blockage"), nullptr);
  EXPECT_TRUE(Find("GateHubToForest/Portal")->activeInHierarchy());
  EXPECT_FALSE(Find("GateHubToForest/Notice")->activeInHierarchy());
  EXPECT_TRUE(PlayerInput());
  EXPECT_EQ(removed, 1) << "nothing is cleared twice";
  // The other blockages still stand.
  for (const char* other : {"Blockages/BattleZoneBlockage/Blockage", "Blockages/MountainsBlockage/Blockage",
                            "Blockages/DinoFarmBlockage/Blockage", "Blockages/RaftBlockage/Blockage"})
    EXPECT_NE(Find(other), nullptr) << other;
}

// Each forest or battle-zone upgrade writes its gate's stage, min(level, 8); the gate shows that
// stage's visual when the hub loads. The mountain gate has its one visual.
TEST_F(HubBlockagesTest, TheGatesShowTheStageOfTheirTrackCappedAtEight) {
  std::unique_ptr<GameSession> session = OpenHub();
  auto shown = [&](const char* gate) {
    auto* stages = Find(gate)->GetComponent<Gameplay::Building::BuildingStages>();
    stages->LoadStage();  // what the gate does when the hub loads
    stages->UpdateVisual(stages->CurrentStage());
    const auto& children = Find(gate)->transform()->Find("Stage")->children();
    return children.size() == 1 ? children[0]->gameObject()->name() : std::to_string(children.size()) + " visuals";
  };
  EXPECT_EQ(shown("GateHubToForest"), "Stage0(Clone)");
  EXPECT_EQ(shown("GateHubToBattleZone"), "Stage0(Clone)");
  EXPECT_EQ(shown("GateHubToMountains01"), "Stage0(Clone)");

  auto& saves = *session->bootstrapper()->container()->GetService<Infrastructure::PlayerProgress::ISaveLoadService>();
  using Common::ConstantsAndEnums::LevelType;
  struct Case {
    LevelType track;
    const char* gate;
    int raises;
    const char* visual;
  };
  for (const Case& c : {Case{LevelType::Forest, "GateHubToForest", 3, "Stage3(Clone)"},
                        Case{LevelType::Forest, "GateHubToForest", 7, "Stage8(Clone)"},
                        Case{LevelType::BattleZone, "GateHubToBattleZone", 9, "Stage8(Clone)"}}) {
    for (int i = 0; i < c.raises; ++i) Gameplay::Shop::UpgradeLevel::IncreaseLevel(c.track, saves);
    EXPECT_EQ(shown(c.gate), c.visual) << c.gate << " after " << c.raises << " more raises";
  }
  EXPECT_EQ(shown("GateHubToMountains01"), "Stage0(Clone)");
}

// The hub grove (8 trees, 4 rocks, west) grows once the scripted forest is cleared: its sources are
// then in the level's list that gathering chooses from. It comes back whole with every hub load.
TEST_F(HubBlockagesTest, TheHubGroveAppearsOnceTheGroveIsClearedAndComesBackWithEveryLoad) {
  auto sources = [](GameSession& session) {
    return session.assets()
        .Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
            "Data/Variables/Levels/LevelResourceSourcesRemaining")
        ->Count();
  };
  auto grown = [] {
    int count = 0;
    for (Engine::Transform* child : Hub()->Find("HubGrove")->children()) {
      EXPECT_GE(child->position().x, -34.0f);
      EXPECT_LE(child->position().x, -18.0f);
      EXPECT_GE(child->position().z, -30.0f);
      EXPECT_LE(child->position().z, -16.0f);
      count += child->gameObject()->activeInHierarchy() ? 1 : 0;
    }
    return count;
  };
  {
    std::unique_ptr<GameSession> session = OpenHub();
    session->StepFrames(2);
    EXPECT_EQ(grown(), 0) << "not before the grove is cleared";
    EXPECT_EQ(sources(*session), 0);
    Gameplay::Levels::WorldProgress::Get().WorldTriggers().isFakeForestClear = true;
    Gameplay::Levels::WorldProgress::Get().SaveWorldTriggers();
  }
  for (int load = 0; load < 2; ++load) {
    std::unique_ptr<GameSession> session = OpenHub();
    session->StepFrames(2);
    EXPECT_EQ(grown(), 12) << "load " << load;
    EXPECT_EQ(sources(*session), 12) << "load " << load;
    // Break a tree: it leaves the list now, and is back at the next load.
    for (auto* health :
         Hub()->Find("HubGrove/HubTree01")->gameObject()->GetComponentsInChildren<Gameplay::Health::Health>())
      health->AddHealth(-100000, nullptr, 0.0f, true);
    session->StepFrames(2);
    EXPECT_EQ(sources(*session), 11);
  }
}

// Every blockage of the hub, paid from the stock at its site: the right gathering animation for its
// seconds, its fact, the pile gone, and what its clearing opens or gives.
TEST_F(HubBlockagesTest, EachBlockageIsPaidClearedWithItsAnimationAndOpensItsWay) {
  struct Case {
    BuildingType site;
    BlockageType flag;
    std::vector<std::pair<PickupType, int>> price;
    const char* animation;
    float seconds;
    const char* opened;  // shown once cleared (empty: nothing)
    const char* closed;  // hidden once cleared
  };
  const std::vector<Case> cases = {
      {BuildingType::BattleZoneBlockage,
       BlockageType::BattleZone,
       {{PickupType::Rock, 50}},
       "GatheringRocks",
       2.5f,
       "GateHubToBattleZone/NotOpenYet",
       "GateHubToBattleZone/Notice"},
      {BuildingType::MountainsBlockage,
       BlockageType::None,
       {{PickupType::Wood, 50}, {PickupType::Rock, 10}},
       "GatheringWood",
       2.0f,
       "GateHubToMountains01/Portal",
       "GateHubToMountains01/Notice"},
      {BuildingType::DinoFarmBlockage,
       BlockageType::DinoFarm,
       {{PickupType::Wood, 30}, {PickupType::Rock, 20}},
       "GatheringRocks",
       2.0f,
       "",
       ""},
      {BuildingType::RaftBlockage,
       BlockageType::Raft,
       {{PickupType::Wood, 40}, {PickupType::Rock, 30}},
       "GatheringRocks",
       2.5f,
       "",
       ""},
  };
  for (const Case& c : cases) {
    const std::string name = Engine::EnumToString(c.site);
    SCOPED_TRACE(name);
    std::unique_ptr<GameSession> session = OpenHub(name);
    auto& flags = Gameplay::Levels::WorldProgress::Get().WorldTriggers();
    flags.SetBuildingUnlocked(c.site, true);
    session->assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/Reveal_" + name)->Raise();
    for (auto [kind, amount] : c.price) Gameplay::Gathering::ResourcesManager::AddResources(kind, amount + 3);
    Engine::GameObject* root = Find(("Blockages/" + name).c_str());
    ASSERT_NE(root, nullptr);
    auto* remover = root->GetComponent<Gameplay::Building::BlockageRemover>();
    Engine::Transform* zone = root->transform()->Find("Blockage/Site");
    ASSERT_TRUE(zone && zone->gameObject()->activeInHierarchy());
    PlacePlayer(zone->position() + glm::vec3(0.0f, 0.1f, -2.5f));
    ASSERT_TRUE(session->world().StepUntil([&] { return remover->IsClearing(); }, 60 * 15)) << session->Summary();
    for (auto [kind, amount] : c.price)
      EXPECT_EQ(Gameplay::Gathering::ResourcesManager::GetResourceAmount(kind), 3) << Engine::EnumToString(kind);
    auto* animator = Engine::FindObjectOfType<Gameplay::Player::Player>()->animator.Get();
    const float started = session->world().time().time;
    session->StepFrames(3);
    EXPECT_TRUE(animator->GetBool(c.animation));
    EXPECT_FALSE(PlayerInput());
    ASSERT_TRUE(session->world().StepUntil([&] { return !remover->IsClearing(); }, 60 * 4));
    EXPECT_NEAR(session->world().time().time - started, c.seconds, 0.1f);
    session->StepFrames(3);
    EXPECT_TRUE(PlayerInput());
    EXPECT_TRUE(flags.IsBlockageCleaned(c.flag));
    EXPECT_EQ(root->transform()->Find("Blockage"), nullptr) << "the pile is gone";
    if (*c.opened) EXPECT_TRUE(Find(c.opened)->activeInHierarchy());
    if (*c.closed) EXPECT_FALSE(Find(c.closed)->activeInHierarchy());
    if (c.site == BuildingType::MountainsBlockage)
      EXPECT_TRUE(flags.IsBuildingConstructed(c.site)) << "recorded through Built_MountainsBlockage";
    if (c.site == BuildingType::DinoFarmBlockage) {
      // The nest's egg is thrown where the brambles were, and the player picks it up.
      PlacePlayer(root->transform()->position() + glm::vec3(0.0f, 0.1f, -1.0f));
      EXPECT_TRUE(session->world().StepUntil(
          [&] { return Gameplay::Gathering::ResourcesManager::GetResourceAmount(PickupType::DinoEgg) == 1; }, 60 * 6));
      session->StepFrames(60);
      EXPECT_EQ(Gameplay::Gathering::ResourcesManager::GetResourceAmount(PickupType::DinoEgg), 1) << "one egg";
    }
  }
}

// A clearing cut short (the blockage switched off mid-way, as a level change does) gives the player
// the input back and records nothing; the site, already paid, asks again at the next load.
TEST_F(HubBlockagesTest, AClearingCutShortGivesTheInputBackAndRecordsNothing) {
  std::unique_ptr<GameSession> session = OpenHub();
  Gameplay::Levels::WorldProgress::Get().WorldTriggers().SetBuildingUnlocked(BuildingType::ForestBlockage, true);
  session->assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/Reveal_ForestBlockage")->Raise();
  Gameplay::Gathering::ResourcesManager::AddResources(PickupType::Wood, 20);
  PlacePlayer({0.0f, 0.1f, 19.5f});
  Engine::GameObject* root = Find("Blockages/ForestBlockage");
  auto* remover = root->GetComponent<Gameplay::Building::BlockageRemover>();
  ASSERT_TRUE(session->world().StepUntil([&] { return remover->IsClearing(); }, 60 * 10));
  session->StepFrames(30);
  ASSERT_FALSE(PlayerInput());
  root->SetActive(false);
  EXPECT_TRUE(PlayerInput());
  session->StepFrames(180);
  EXPECT_FALSE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().IsBlockageCleaned(BlockageType::Forest));

  root->SetActive(true);  // as the next load does: the finished site's visual asks again
  root->GetComponent<Gameplay::Building::BuildingStages>()->UpdateVisual(1);
  ASSERT_TRUE(session->world().StepUntil([&] { return remover->IsClearing(); }, 10));
  ASSERT_TRUE(session->world().StepUntil([&] { return !remover->IsClearing(); }, 60 * 3));
  EXPECT_TRUE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().IsBlockageCleaned(BlockageType::Forest));
  EXPECT_TRUE(PlayerInput());
}

}  // namespace
