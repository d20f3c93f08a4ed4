/*
 * Runs whole game sessions on the shipped content, and the loading screen alone over two empty
 * scenes. A session test builds a GameSession from its options, starts it and steps frames until
 * the state is GameLoopState; only then does it judge the level, the timers and the services,
 * which it reaches through the bootstrapper's container. The waits have a frame limit, so a
 * start-up that hangs ends as a failed check and not as an endless loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Physics/Physics.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"
#include "game/Common/CurrentLevel/ICurrentLevelService.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Gameplay/StaticData/IStaticDataService.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/AssetManagement/IAssetProvider.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/TempContent.h"

namespace {
using namespace Infrastructure;

// Built from the source directory macro, not from the working directory of the test run.
std::filesystem::path ShippedContent() {
  return std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
}

TEST(StartupTest, ShippedContentWalksIntoTheLoopWithTheFirstLevel) {
  SessionOptions options;
  options.contentRoot = ShippedContent();
  GameSession session(options);
  session.Start();
  // Start alone enters no state; the first one appears when frames are stepped.
  EXPECT_EQ(session.CurrentStateName(), "none");
  std::vector<std::string> seen;
  // Notes a state only when it differs from the last one noted, so forty frames in one state give
  // one entry. It looks between frames, so a state entered and left within a single step would not
  // show up. The limit of 600 frames is ten seconds at 60 fps.
  for (int frame = 0; frame < 600 && session.CurrentStateName() != "GameLoopState"; ++frame) {
    session.StepFrames(1);
    if (seen.empty() || seen.back() != session.CurrentStateName()) seen.push_back(session.CurrentStateName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"SceneLoadingState", "PrefabLevelLoadingState", "GameLoopState"}));
  EXPECT_EQ(session.CurrentLevelName(), "Hub");
  // The bootstrap object, loading screen and fade screen survived the load into "Main".
  GameBootstrapper* boot = session.bootstrapper();
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(boot->gameObject()->scene(), session.world().persistentScene());
  EXPECT_EQ(session.world().scenes().GetActiveScene()->name(), "Main");
  auto* container = boot->container();
  EXPECT_TRUE(container->Contains<ILevelLoader>());
  // The static data service is registered first.
  ASSERT_FALSE(container->Order().empty());
  EXPECT_EQ(container->Order().front(), std::type_index(typeid(Gameplay::StaticData::IStaticDataService)));
  EXPECT_TRUE(container->Contains<Services::Timer::ITimerService>());
  EXPECT_TRUE(container->Contains<Services::Timer::ICounterService>());
  EXPECT_TRUE(container->Contains<AssetManagement::IAssetProvider>());
  // Order lists the keys in the order of registration, so a service registered after the pool
  // breaks this line.
  EXPECT_EQ(container->Order().back(), std::type_index(typeid(Services::ObjectPool::IObjectPool)));
  // Twelve, plus the current-level service that formulas read instead of the loading state.
  EXPECT_EQ(container->Count(), 13u) << "the level generator has its entry too";
  EXPECT_TRUE(container->Contains<Common::CurrentLevel::ICurrentLevelService>());
  EXPECT_TRUE(container->Contains<Gameplay::Levels::Generation::ILevelGenerator>());
  // One save/load object serves both interfaces.
  EXPECT_EQ(dynamic_cast<void*>(container->GetService<PlayerProgress::ISaveLoadService>()),
            dynamic_cast<void*>(container->GetService<PlayerProgress::ILoadSaveSerice>()));
  // The world timers and counters run from the main scene on.
  auto* timers = container->GetService<Services::Timer::ITimerService>();
  auto* counters = container->GetService<Services::Timer::ICounterService>();
  EXPECT_TRUE(timers->IsTimerRunning<Gameplay::Enemies::NPC::NPCController>());
  // Floats near 600 lie about 0.00006 apart, so this tolerance leaves room for rounding but not
  // for a different duration.
  EXPECT_NEAR(timers->GetMaximumTime<Gameplay::Shop::Merchant>(), 600.0f, 1e-3f);
  EXPECT_EQ(counters->GetRemainingCounts<Gameplay::Enemies::NPC::NPCController>(), 3);
  EXPECT_EQ(counters->GetRemainingCounts<Gameplay::Shop::Merchant>(), 5);  // one entry counted already
  // The loading screen stayed up for its minimum time: at 60 fps that is at least 60 frames.
  EXPECT_GE(session.world().time().frameCount, 60);
  // The game's collision matrix.
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(11, 12));   // pickups pass through the player
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(14, 14));   // and through each other
  EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(14, 15));  // but land on the floor
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(17, 0));    // the search layer only answers queries
  const std::string summary = session.Summary();
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(summary.rfind("summary: state=GameLoopState level=Hub frames=", 0), 0u) << summary;
}

TEST(StartupTest, LevelRequestsOutsideTheLoopAreDroppedAndASecondRequestIsToo) {
  SessionOptions options;
  options.contentRoot = ShippedContent();
  GameSession session(options);
  session.Start();
  // Capturing from here covers the first level load as well as the second one, which the last
  // count needs: one start-up line over two loads.
  Engine::LogCapture capture;
  session.StepFrames(5);
  auto* loader = session.bootstrapper()->container()->GetService<ILevelLoader>();
  auto* hub = session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubStart");
  // Rules out a null level, so that the request below is dropped because of the state and not
  // because of its argument.
  ASSERT_NE(hub, nullptr);
  loader->TryLoadLevelFromPrefab(hub);  // still loading the scene: dropped
  EXPECT_EQ(capture.CountContaining("Loading location: "), 0);
  ASSERT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600));
  // A Ref turns false when its object is destroyed, so it can be asked after the reload, where a
  // raw pointer would dangle.
  Engine::Ref<Gameplay::Levels::Level> previous = StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
  ASSERT_TRUE(previous);
  // The first call changes the state at once, with no frame stepped, so the second already finds
  // the session outside the loop and is dropped.
  loader->TryLoadLevelFromPrefab(hub);
  loader->TryLoadLevelFromPrefab(hub);
  EXPECT_EQ(capture.Count("Loading location: HubStart"), 1);
  EXPECT_EQ(session.CurrentStateName(), "PrefabLevelLoadingState");
  ASSERT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 10));
  // A fresh level was built and the previous one torn down.
  EXPECT_FALSE(previous);
  EXPECT_NE(StateMachine::States::PrefabLevelLoadingState::CurrentLevel(), nullptr);
  // Start-up is timed once, at the first level's hand-over, not at every load.
  EXPECT_EQ(capture.CountContaining("Start-up: the first frame of play after "), 1);
}

TEST(StartupTest, BuffTimersStandStillWhileALevelLoadsOtherPausedTimersStayPaused) {
  SessionOptions options;
  options.contentRoot = ShippedContent();
  GameSession session(options);
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600));
  auto* container = session.bootstrapper()->container();
  auto* timers = container->GetService<Services::Timer::ITimerService>();
  // Rampage stands for the buffs, which the load itself halts; the other timer is paused by the
  // test, before any load.
  timers->StartTimer<Gameplay::Buff::Rampage>(30.0f, [] {});
  timers->StartTimer<Gameplay::Enemies::NPC::NPCController>(30.0f, [] {});
  timers->PauseTimer<Gameplay::Enemies::NPC::NPCController>();
  session.StepFrames(6);
  container->GetService<ILevelLoader>()->TryLoadLevelFromPrefab(
      session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubStart"));
  // Read after the request but before the next frame. A halted timer has nothing subtracted from
  // it, so the comparison two frames later can be exact.
  const float atLoad = timers->GetRemainingTime<Gameplay::Buff::Rampage>();
  session.StepFrames(2);  // still loading: the level is handed over on the third frame
  EXPECT_EQ(session.CurrentStateName(), "PrefabLevelLoadingState");
  EXPECT_EQ(timers->GetRemainingTime<Gameplay::Buff::Rampage>(), atLoad);
  ASSERT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 10));
  session.StepFrames(6);
  EXPECT_LT(timers->GetRemainingTime<Gameplay::Buff::Rampage>(), atLoad);
  EXPECT_NEAR(timers->GetRemainingTime<Gameplay::Enemies::NPC::NPCController>(), 30.0f, 0.2f);
}

TEST(StartupTest, BrokenContentStopsThePlayWithTheWholeList) {
  TestSupport::TempContent content;
  // The fault goes into a temporary copy, since Write replaces a file that the other tests load.
  std::filesystem::copy(ShippedContent(), content.root(), std::filesystem::copy_options::recursive);
  content.Write(
      "Data/Levels/HubStart.json",
      R"({ "$type": "LevelStaticData", "levelPrefab": { "$ref": "Prefabs/Levels/Nowhere" }, "spawnPointIndx": 0 })");
  SessionOptions options;
  options.contentRoot = content.root();
  try {
    // The constructor itself throws, before Start is called, so no frame runs on broken content.
    GameSession session(options);
    ADD_FAILURE() << "the session started on broken content";
  } catch (const ContentFaults& faults) {
    // At least two faults from the one replaced file show that checking goes on after the first
    // and reports them together.
    EXPECT_GE(faults.faults.size(), 2u);
    for (auto& f : faults.faults) EXPECT_NE(f.find("Data/Levels/HubStart"), std::string::npos) << f;
  }
}

// The loading screen on its own, over two empty scenes.
class LoadingScreenTest : public ::testing::Test {
protected:
  // The object stays inactive while it is put together, so the screen has its group and bar before
  // it first becomes active. Scene "A", index 0, is the active one afterwards; the tests count on
  // that when they ask for index 0 or 1.
  LoadingScreenTest() {
    world.scenes().SetBuildScenes({"A", "B"});
    world.scenes().LoadSceneImmediate(0);
    auto* go = Engine::GameObject::Create("LoadingScreen");
    go->SetActive(false);
    screen = go->AddComponent<LoadingScreen>();
    group = go->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.0f;
    bar = go->AddComponent<Engine::Slider>();
    screen->canvasGroup = group;
    screen->progressBar = bar;
    go->SetActive(true);
    world.Step(1.0f / 60.0f);  // Start: survives loads
  }
  // The objects behind the three pointers below live in this world. Each test gets a new fixture,
  // and so a new world.
  Engine::World world;
  LoadingScreen* screen;
  Engine::CanvasGroup* group;
  Engine::Slider* bar;
};

TEST_F(LoadingScreenTest, TheActiveSceneCallsBackAtOnceWithoutFading) {
  int called = 0;
  screen->LoadSceneByIndex(0, [&] { ++called; });
  // No frame has been stepped yet, so the callback ran inside the call; the 30 frames that follow
  // show that no fade starts late.
  EXPECT_EQ(called, 1);
  world.StepFrames(30);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(world.scenes().GetActiveScene()->name(), "A");
}

TEST_F(LoadingScreenTest, StaysUpForTheMinimumTimeAndTheBarNeverPassesOne) {
  screen->minLoadingTime = 1.0f;
  int called = 0;
  const double startTime = world.time().time;
  screen->LoadSceneByIndex(1, [&] { ++called; });
  float maxBar = 0.0f, maxAlpha = 0.0f;
  int frames = 0;
  while (called == 0 && frames < 300) {
    world.Step(1.0f / 60.0f);
    // Sampled every frame, because a bar that overshot and came back, or the peak of a fade that
    // has since ended, would not show in the final values.
    maxBar = std::max(maxBar, bar->value());
    maxAlpha = std::max(maxAlpha, group->alpha);
    ++frames;
  }
  ASSERT_EQ(called, 1);
  // The small slack is for rounding: sixty steps of 1/60 may add up to slightly less than one
  // second.
  EXPECT_GE(world.time().time - startTime, 1.0 - 1e-3);
  // 70 frames are about 1.17 seconds, so the screen may outstay its one-second minimum only
  // briefly.
  EXPECT_LE(frames, 70);  // the scene itself was ready long before
  EXPECT_LE(maxBar, 1.0f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_GT(maxAlpha, 0.9f);
  EXPECT_EQ(world.scenes().GetActiveScene()->name(), "B");
  world.StepSeconds(1.0f);
  EXPECT_EQ(group->alpha, 0.0f);  // faded out after the callback
  EXPECT_EQ(called, 1);
}

}  // namespace
