// The hub and the grove on the shipped content, through GameSession with the SQLite save: walking
// into a portal loads its target at the right spawn point and counts the entry in the save; a
// level loaded again leaves nothing of its first copy; a level that cannot load changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Gameplay/Building/HomeItemSpawnNotifier.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Gameplay::Levels::Level;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

// Runs whole game sessions on the shipped content and watches what loading a level does to the
// scene, the player and the save. A test starts a GameSession, steps its world until the hub is in
// the game loop, then causes a load by moving the player into a portal or by calling the loader.
// Loads take several frames, so a test has to step on before it looks at the result. The current
// level is reached through a static accessor and is replaced by each load, so pointers into it
// must be fetched again. Recursive object counts show whether a reload left anything behind.
int CountObjects(const Engine::Transform& root) {
  int count = 1;
  for (const Engine::Transform* child : root.children()) count += CountObjects(*child);
  return count;
}

class LevelsOnShippedContentTest : public TestSupport::ShippedGameTest {
protected:
  LevelsOnShippedContentTest() : ShippedGameTest("levels") {}

  // Finds a portal by its targetLevelName, which can differ from the level it really leads to: the
  // trail is found as Forest even while ChooseTarget sends the player to the grove. It searches
  // the level that is current at the time of the call and returns null if no portal matches.
  static Gameplay::Levels::PortalBetweenLevels* PortalTo(LevelName target) {
    for (auto* portal : PrefabLevelLoadingState::CurrentLevel()
                            ->gameObject()
                            ->GetComponentsInChildren<Gameplay::Levels::PortalBetweenLevels>())
      if (portal->targetLevelName == target) return portal;
    return nullptr;
  }

  // Puts the player down at a place, as a fall or a push would (the controller is re-seated).

  static Infrastructure::ILevelLoader& Loader(GameSession& session) {
    // The service is dereferenced without a null check, so the session must be started first; the
    // callers here wait for the hub before using it.
    return *session.bootstrapper()->container()->GetService<Infrastructure::ILevelLoader>();
  }
};

TEST_F(LevelsOnShippedContentTest, WalkingIntoTheTrailLoadsTheGroveAtItsSpawnAndCountsTheEntryInTheSave) {
  GameSession session(Options());
  session.Start();
  // The step limit turns a load that never finishes into a failure with the session's summary
  // instead of an endless loop.
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600)) << session.Summary();
  // Starting the game in the hub already counts as one entry.
  EXPECT_EQ(session.store().GetInt("HubNumberOfTimesEntered"), 1);
  EXPECT_EQ(session.store().GetInt("ForestTutorialNumberOfTimesEntered"), 0);

  // Looked up as Forest, although the load awaited below is the grove: on a new save the grove is
  // not cleared, so the portal picks its scripted level.
  auto* trail = PortalTo(LevelName::Forest);
  ASSERT_NE(trail, nullptr);
  PlacePlayer(trail->transform()->position() + glm::vec3(0.0f, 0.05f, 0.0f));
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::ForestTutorial); }, 300))
      << session.Summary();

  // The grove's spawn 0, at (0, 0, -24).
  const glm::vec3 at = Engine::FindObjectOfType<Gameplay::Player::Player>()->transform()->position();
  EXPECT_NEAR(at.x, 0.0f, 0.1f);
  EXPECT_NEAR(at.z, -24.0f, 0.1f);
  // Read from the file while the session is still running, which shows that the entry was written
  // at the load and not left for shutdown.
  const auto saved = TestSupport::ReadSaveRecords(dir / "save.sqlite3");
  ASSERT_TRUE(saved.contains("ForestTutorialNumberOfTimesEntered"));
  EXPECT_EQ(saved.at("ForestTutorialNumberOfTimesEntered"), "1");
  // The search is on raw text, so it depends on the save's JSON having one space after the colon.
  // The pair shows that only the direction walked is marked.
  EXPECT_NE(saved.at("WorldTriggers").find("\"isHubToTutorialForestTransitionVisited\": true"), std::string::npos);
  EXPECT_NE(saved.at("WorldTriggers").find("\"isTutorialForestToHubTransitionVisited\": false"), std::string::npos);
}

TEST_F(LevelsOnShippedContentTest, TheFirstVisitToTheHubHandsOverTheFirstAxeAndPickaxeAndALaterOneDoesNot) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  // Gives the thrown gifts time to reach the player before the slots are checked.
  session.StepFrames(180);
  auto* gear = Engine::FindObjectOfType<Gameplay::WeaponSystems::EquipmentPlayer>();
  ASSERT_NE(gear, nullptr);
  ASSERT_TRUE(gear->weaponSlotRightHand);
  ASSERT_TRUE(gear->pickaxeSlotRightHand);
  EXPECT_TRUE(gear->weaponSlotRightHand->equippedWeapon) << "the axe reached the player";
  EXPECT_TRUE(gear->pickaxeSlotRightHand->equippedWeapon) << "the pickaxe reached the player";
  // Weapon 0 is the first axe, so the fallback is -1; with 0 as fallback a missing record would
  // look like a gift received.
  EXPECT_EQ(session.store().GetInt("PlayerSavedWeapon", -1), 0);

  // A second visit throws no second pair.
  gear->SaveWeapon(Common::ConstantsAndEnums::TargetType::Player, 3);  // as if the blacksmith had sold axe 4
  Loader(session).TryLoadLevelFromPrefab(
      session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubFromTrail"));
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 300));
  session.StepFrames(180);
  EXPECT_EQ(session.store().GetInt("PlayerSavedWeapon", -1), 3) << "no gift replaced the axe bought later";
}

// The hub's gift goes through the home's level: only at level 0 (rounded half to even) is the first
// gear thrown again when asked.
TEST_F(LevelsOnShippedContentTest, TheFirstGearIsGivenOnlyAtHomeLevelZero) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  session.StepFrames(180);
  auto* gear = Engine::FindObjectOfType<Gameplay::WeaponSystems::EquipmentPlayer>();
  auto* notifier = PrefabLevelLoadingState::CurrentLevel()
                       ->transform()
                       ->Find("FirstGear")
                       ->gameObject()
                       ->GetComponent<Gameplay::Building::HomeItemSpawnNotifier>();
  ASSERT_TRUE(gear && notifier && notifier->levelHome);
  // The halves pin down the rounding: 0.5 goes to 0 and gives the gear, while 1.5 and 2.5 both go
  // to 2 and give nothing. Rounding halves up would turn 0.5 into 1 and withhold it.
  for (auto [level, gives] : {std::pair{1.0f, false}, {1.5f, false}, {2.5f, false}, {0.5f, true}, {0.4f, true}}) {
    // Put back to 3 in each round, before the spawn is tried, so that a 0 afterwards can only come
    // from this round's gift.
    gear->SaveWeapon(Common::ConstantsAndEnums::TargetType::Player, 3);
    // The level is written straight into the variable the notifier reads, so no home has to be
    // built or upgraded.
    notifier->levelHome->value = level;
    notifier->TrySpawnItem();
    session.StepFrames(5);
    EXPECT_EQ(session.store().GetInt("PlayerSavedWeapon", -1), gives ? 0 : 3) << "home level " << level;
  }
}

TEST_F(LevelsOnShippedContentTest,
       APortalIgnoresAllButThePlayerStandsStillWhileSwitchedOffAndOnlyAnnouncesInTheForest) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  auto* trail = PortalTo(LevelName::Forest);
  ASSERT_NE(trail, nullptr);
  int entered = 0;
  trail->onPortalEntered.AddListener([&] { ++entered; });
  // One spot is used for the crate and for both player visits, so the differing results come from
  // who is there and from the portal's state, not from the place.
  const glm::vec3 at = trail->transform()->position() + glm::vec3(0.0f, 0.05f, 0.0f);
  auto* portals = Common::GameEvents::GlobalBools::Instance()->PortalSwitcher();

  // Something that is not the player.
  auto* crate = Engine::GameObject::Create("Crate");
  auto* box = crate->AddComponent<Engine::SphereCollider>();
  box->SetRadius(0.4f);
  // Kinematic, so the crate stays inside the portal for all 30 frames instead of falling or being
  // pushed away.
  crate->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  crate->transform()->SetPosition(at + glm::vec3(0.0f, 0.5f, 0.0f));
  session.StepFrames(30);
  EXPECT_EQ(entered, 0);

  // The player while portals are switched off.
  portals->SetValue(false);
  PlacePlayer(at);
  session.StepFrames(30);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(PrefabLevelLoadingState::CurrentLevel()->levelName, LevelName::Hub);

  // A portal standing in the forest only announces the player; the exit window asks for the trip.
  PlacePlayer(at + glm::vec3(8.0f, 0.0f, 0.0f));
  session.StepFrames(5);
  portals->SetValue(true);
  // The source is changed on the live hub portal, which tests the forest rule without loading a
  // forest.
  trail->sourceLevelName = LevelName::Forest;
  PlacePlayer(at);
  session.StepFrames(30);
  // The entry is announced once, yet the session stays in the hub's game loop: the announcement
  // and the trip are separate steps.
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(session.CurrentStateName(), "GameLoopState");
  EXPECT_EQ(PrefabLevelLoadingState::CurrentLevel()->levelName, LevelName::Hub);
  trail->TeleportToTargetLevel();
  EXPECT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::ForestTutorial); }, 300));
}

TEST_F(LevelsOnShippedContentTest, ALevelLoadedAgainLeavesNothingOfItsFirstCopy) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  Engine::Scene* scene = session.world().scenes().GetActiveScene();
  // Counts from the scene's roots and not from the level, so objects left outside the level's own
  // tree are noticed too.
  auto countAll = [&] {
    int n = 0;
    for (Engine::Transform* root : scene->RootTransforms()) n += CountObjects(*root);
    return n;
  };
  // The baseline is taken after the gifts have landed, because pickups still in flight would raise
  // the count and later rounds would not match it.
  session.StepFrames(120);  // the first gifts land
  const int before = countAll();
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Engine::Ref<Level> first(PrefabLevelLoadingState::CurrentLevel());
  auto* hubAgain = session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubFromTrail");
  ASSERT_NE(hubAgain, nullptr);
  // Two rounds, so that a leak which only begins with the second reload is found as well.
  for (int round = 0; round < 2; ++round) {
    Loader(session).TryLoadLevelFromPrefab(hubAgain);
    // The session is already in the hub's loop when the load is asked for, so the state alone
    // would end the wait at once. Comparing the level with the old copy makes it wait for the new
    // one.
    ASSERT_TRUE(session.world().StepUntil(
        [&] { return InLoop(session, LevelName::Hub) && PrefabLevelLoadingState::CurrentLevel() != first.Get(); },
        300));
    session.StepFrames(120);
    EXPECT_FALSE(first) << "the first copy of the level is destroyed";
    EXPECT_EQ(countAll(), before) << "round " << round;
    // Follow the new copy, so that the next round checks that this one is destroyed in its turn.
    first = Engine::Ref<Level>(PrefabLevelLoadingState::CurrentLevel());
  }
  // One entry from the start plus one for each of the two rounds.
  EXPECT_EQ(session.store().GetInt("HubNumberOfTimesEntered"), 3);
}

TEST_F(LevelsOnShippedContentTest, ALevelThatCannotLoadIsNamedAndChangesNothing) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  session.StepFrames(120);
  // The whole save is kept and compared at the end, so any record touched by the refused loads
  // shows up, not just the entry counters.
  const auto savedBefore = TestSupport::ReadSaveRecords(dir / "save.sqlite3");
  Level* hub = PrefabLevelLoadingState::CurrentLevel();
  const glm::vec3 at = Engine::FindObjectOfType<Gameplay::Player::Player>()->transform()->position();

  // It has a name but no levelPrefab; the name lets the log message be matched to this record.
  Gameplay::StaticData::LevelStaticData noTemplate;
  noTemplate.SetName("Broken");
  // Capturing starts after the hub has loaded, so the counts below cover only the two refused
  // requests.
  Engine::LogCapture log;
  Loader(session).TryLoadLevelFromPrefab(&noTemplate);
  Loader(session).TryLoadLevelFromPrefab(nullptr);
  session.StepFrames(30);

  EXPECT_EQ(log.CountContaining("Level data Broken has no level template with a Level"), 1);
  EXPECT_EQ(log.CountContaining("No level data was given"), 1);
  EXPECT_EQ(session.CurrentStateName(), "GameLoopState");
  // The same pointer, not merely the same level name: the hub was neither left nor loaded again.
  EXPECT_EQ(PrefabLevelLoadingState::CurrentLevel(), hub);
  const glm::vec3 still = Engine::FindObjectOfType<Gameplay::Player::Player>()->transform()->position();
  EXPECT_NEAR(glm::distance(still, at), 0.0f, 0.01f) << "the player stays where they were";
  EXPECT_EQ(TestSupport::ReadSaveRecords(dir / "save.sqlite3"), savedBefore);
}

TEST_F(LevelsOnShippedContentTest, ASpawnIndexPastTheLevelsSpawnsIsNamedAndThePlayerStartsAtSpawnZero) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
  Gameplay::StaticData::LevelStaticData pastTheEnd;
  pastTheEnd.SetName("HubPastTheEnd");
  // The hub's own template is borrowed, so the load itself can succeed and the spawn index is the
  // only thing out of order.
  pastTheEnd.levelPrefab =
      session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubStart")->levelPrefab;
  pastTheEnd.spawnPointIndex = 6;  // the hub has spawn points 0 to 5
  Engine::LogCapture log;
  Engine::Ref<Level> first(PrefabLevelLoadingState::CurrentLevel());
  Loader(session).TryLoadLevelFromPrefab(&pastTheEnd);
  ASSERT_TRUE(session.world().StepUntil(
      [&] { return InLoop(session, LevelName::Hub) && PrefabLevelLoadingState::CurrentLevel() != first.Get(); }, 300));
  // A bad index is reported once, and the load still goes through instead of being refused as a
  // missing template is.
  EXPECT_EQ(log.CountContaining("HubPastTheEnd: spawnPointIndex 6 is out of range"), 1);
  const glm::vec3 at = Engine::FindObjectOfType<Gameplay::Player::Player>()->transform()->position();
  EXPECT_NEAR(at.x, 0.0f, 0.1f);
  EXPECT_NEAR(at.z, -4.0f, 0.1f) << "the hub's spawn 0";
}

TEST_F(LevelsOnShippedContentTest, TheGroveClearedFlagStaysSetInASecondProcessAndClosesTheTrail) {
  {
    // The inner scope destroys the first session before the second one starts, so the flag can
    // only reach the second through the save.
    GameSession session(Options());
    session.Start();
    ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Hub); }, 600));
    auto& progress = Gameplay::Levels::WorldProgress::Get();
    // The levels and the tutorial share one live record.
    ASSERT_NE(Gameplay::Tutorial::TutorialStages::Instance(), nullptr);
    // Addresses are compared, not contents: with two equal copies, a flag set through one would
    // not be seen by the other.
    EXPECT_EQ(&progress.WorldTriggers(), &Gameplay::Tutorial::TutorialStages::Instance()->Triggers());
    // The home site stays hidden until the grove is cleared.
    EXPECT_FALSE(
        PrefabLevelLoadingState::CurrentLevel()->transform()->Find("MainBuilding")->gameObject()->activeSelf());
    EXPECT_EQ(PortalTo(LevelName::Forest)->ChooseTarget()->name(), "ForestTutorialData");
    // What the grove's win does.
    ASSERT_TRUE(Gameplay::Levels::WorldProgress::SetFlag(progress.WorldTriggers(), "isFakeForestClear", true));
    // SetFlag changes only the record in memory; this call puts it into the save for the next
    // session.
    progress.SaveWorldTriggers();
  }
  GameSession second(Options());
  second.Start();
  ASSERT_TRUE(second.world().StepUntil([&] { return InLoop(second, LevelName::Hub); }, 600));
  EXPECT_TRUE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().isFakeForestClear);
  // Each session's start adds one entry, so 2 also confirms that both used the same save.
  EXPECT_EQ(second.store().GetInt("HubNumberOfTimesEntered"), 2);

  // The first hub load after the grove unlocks the home site and shows it.
  EXPECT_TRUE(PrefabLevelLoadingState::CurrentLevel()->transform()->Find("MainBuilding")->gameObject()->activeSelf());
  EXPECT_TRUE(Gameplay::Levels::WorldProgress::Get().WorldTriggers().IsBuildingUnlocked(
      Common::ConstantsAndEnums::Enums::BuildingType::MainBuilding));

  // The grove cannot be replayed: its trail is gone and walking where its portal was goes nowhere.
  second.StepFrames(2);
  // The portal is still part of the level and can still be found; it is only disabled, so its
  // position can be used for the walk below.
  auto* trail = PortalTo(LevelName::Forest);
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->isActiveAndEnabled());
  for (const char* path : {"TrailPortal/Ring", "Paths/WestTrail"}) {
    auto* drawn = PrefabLevelLoadingState::CurrentLevel()->transform()->Find(path);
    ASSERT_NE(drawn, nullptr) << path;
    // Only the renderer is off; the objects stay in the level, so looking them up by path still
    // works.
    EXPECT_FALSE(drawn->gameObject()->GetComponent<Engine::MeshRenderer>()->enabled()) << path;
  }
  Engine::Ref<Level> hub(PrefabLevelLoadingState::CurrentLevel());
  PlacePlayer(trail->transform()->position() + glm::vec3(0.0f, 0.05f, 0.0f));
  second.StepFrames(120);
  // After 120 frames on the old portal spot the hub must be the very same copy, which rules out a
  // reload of the hub as well as a trip to the grove.
  EXPECT_EQ(PrefabLevelLoadingState::CurrentLevel(), hub.Get());
  EXPECT_EQ(second.store().GetInt("ForestTutorialNumberOfTimesEntered"), 0);
}

}  // namespace
