// The first playable slice on the shipped content: the sandbox forest, the player template and
// its animator, the pickups and their pools, stepped on the real frame loop with the SQLite save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/PrefsStore.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::GameSession;
using Infrastructure::SessionOptions;

std::filesystem::path ShippedContent() { return std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content"; }

class SandboxForestTest : public ::testing::Test {
protected:
  SandboxForestTest() {
    dir = std::filesystem::temp_directory_path() / ("sandbox-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~SandboxForestTest() override { std::filesystem::remove_all(dir); }

  SessionOptions Options(bool autoGather) const {
    SessionOptions options;
    options.contentRoot = ShippedContent();
    options.savePath = dir / "save.sqlite3";
    options.firstLevelOverride = "Data/Levels/SandboxForest";
    options.autoGather = autoGather;
    return options;
  }

  static bool InLoop(GameSession& session) { return session.CurrentStateName() == "GameLoopState"; }

  static Gameplay::Player::Player* FindPlayer() { return Engine::FindObjectOfType<Gameplay::Player::Player>(); }

  std::filesystem::path dir;
};

TEST_F(SandboxForestTest, AutomaticGatheringClearsTheForestAndEveryGainIsInTheSave) {
  int wood = 0;
  int rock = 0;
  int bone = 0;
  {
    GameSession session(Options(true));
    session.Start();
    ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session); }, 600)) << session.Summary();
    Gameplay::Player::Player* player = FindPlayer();
    ASSERT_NE(player, nullptr);
    session.StepFrames(120 * 60);
    wood = ResourcesManager::GetResourceAmount(PickupType::Wood);
    rock = ResourcesManager::GetResourceAmount(PickupType::Rock);
    bone = ResourcesManager::GetResourceAmount(PickupType::Bone);
    std::cerr << session.Summary() << "\n";
    // Ten trees of 3..5 wood, four rocks of 3..5 rock (the pickaxe is lent with the axe), one raptor of 3..5 bones.
    EXPECT_GE(wood, 30);
    EXPECT_LE(wood, 50);
    EXPECT_GE(rock, 12);
    EXPECT_LE(rock, 20);
    EXPECT_GE(bone, 3);
    EXPECT_LE(bone, 5);
  }
  // A second run on the same save starts from what the first one gathered.
  GameSession again(Options(false));
  again.Start();
  ASSERT_TRUE(again.world().StepUntil([&] { return InLoop(again); }, 600));
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), wood);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), rock);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Bone), bone);
}

}  // namespace
