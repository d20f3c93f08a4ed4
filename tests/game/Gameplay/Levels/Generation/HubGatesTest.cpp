// The hub's gates to the generated locations on the shipped content: the forest gate sends the
// player to the grove until it is cleared, then to the forest; the mountain gate stays shut until
// the mountains' blockage is constructed, then its portal to the mountains opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Gameplay/Tutorial/ProgressVariable.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

// Starts a full game session on the shipped content, steps it until the hub is the current level,
// then changes progress by hand to watch both gates react. The forest gate is asked for its
// target, which follows a world flag from one call to the next without a frame between them. The
// mountain gate switches objects: a notice shows while its portal is hidden, and the two swap once
// the building state is set and frames have run.
TEST(HubGatesTest, TheForestGateLeadsToTheForestOnceTheGroveIsClearedAndTheMountainGateOpensWithItsBlockage) {
  Infrastructure::SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  Infrastructure::GameSession session(options);
  session.Start();
  // Waits for the game loop state and the hub together. The limit of 600 bounds the wait, so a
  // session stuck in loading fails here and prints its summary.
  ASSERT_TRUE(session.world().StepUntil(
      [&] {
        auto* level = PrefabLevelLoadingState::CurrentLevel();
        return session.CurrentStateName() == "GameLoopState" && level && level->levelName == LevelName::Hub;
      },
      600))
      << session.Summary();
  // Taken after the wait, when the hub is loaded. The test sends no player through a portal, so
  // pointers into the hub stay good to the end.
  Engine::Transform* hub = PrefabLevelLoadingState::CurrentLevel()->transform();

  auto* forestGate =
      hub->Find("GateHubToForest/Portal")->gameObject()->GetComponent<Gameplay::Levels::PortalBetweenLevels>();
  ASSERT_NE(forestGate, nullptr);
  EXPECT_EQ(forestGate->ChooseTarget()->levelPrefab->levelName, LevelName::ForestTutorial);
  Gameplay::Levels::WorldProgress::Get().WorldTriggers().isFakeForestClear = true;
  EXPECT_EQ(forestGate->ChooseTarget()->levelPrefab->levelName, LevelName::Forest);
  EXPECT_TRUE(forestGate->ChooseTarget()->isLevelGenerated);

  Engine::GameObject* mountainPortal = hub->Find("GateHubToMountains01/Portal")->gameObject();
  Engine::GameObject* notice = hub->Find("GateHubToMountains01/Notice")->gameObject();
  session.StepFrames(10);
  EXPECT_FALSE(mountainPortal->activeInHierarchy()) << "shut while the blockage stands";
  EXPECT_TRUE(notice->activeInHierarchy());

  using Gameplay::Tutorial::ProgressVariable;
  // Records the blockage as constructed without playing the construction; the frames stepped
  // afterwards give the gate time to react.
  ProgressVariable::Building(Common::ConstantsAndEnums::Enums::BuildingType::MountainsBlockage,
                             Gameplay::Tutorial::BuildingState::Constructed, true)
      .Set();
  session.StepFrames(2);
  EXPECT_TRUE(mountainPortal->activeInHierarchy());
  EXPECT_FALSE(notice->activeInHierarchy());
  auto* portal = mountainPortal->GetComponent<Gameplay::Levels::PortalBetweenLevels>();
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->ChooseTarget()->levelPrefab->levelName, LevelName::Mountains);
  EXPECT_TRUE(portal->ChooseTarget()->isLevelGenerated);
}

}  // namespace
