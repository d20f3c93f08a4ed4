// The first playable slice on the shipped content: the sandbox forest, the player template and
// its animator, the pickups and their pools, stepped on the real frame loop with the SQLite save.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Animation/Animator.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::GameSession;
using Infrastructure::SessionOptions;

std::filesystem::path ShippedContent() {
  return std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
}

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
    // Cleared: every source broken, both raptors and the villager gone from the enemy list.
    for (const char* list :
         {"Data/Variables/Levels/LevelResourceSourcesRemaining", "Data/Variables/Levels/LevelEnemiesRemaining"})
      EXPECT_EQ(session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(list)->Count(), 0)
          << list;
    wood = ResourcesManager::GetResourceAmount(PickupType::Wood);
    rock = ResourcesManager::GetResourceAmount(PickupType::Rock);
    bone = ResourcesManager::GetResourceAmount(PickupType::Bone);
    std::cerr << session.Summary() << "\n";
    // Ten trees of 3..5 wood, four rocks of 3..5 rock (the pickaxe is lent with the axe), two raptors of
    // 3..5 bones each.
    EXPECT_GE(wood, 30);
    EXPECT_LE(wood, 50);
    EXPECT_GE(rock, 12);
    EXPECT_LE(rock, 20);
    EXPECT_GE(bone, 6);
    EXPECT_LE(bone, 10);
  }
  // A second run on the same save starts from what the first one gathered.
  GameSession again(Options(false));
  again.Start();
  ASSERT_TRUE(again.world().StepUntil([&] { return InLoop(again); }, 600));
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), wood);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), rock);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Bone), bone);
}

// The player falls, lies still for the three seconds the sandbox gives it, and gets up at the point
// it was created at, at full health and with the death penalty taken once from wood, rock and bone.
TEST_F(SandboxForestTest, AKilledPlayerDiesOnceAndRevivesAtItsSpawnWithThePenaltyTakenOnce) {
  GameSession session(Options(false));
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session); }, 600));
  Gameplay::Player::Player* player = FindPlayer();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->health && player->revivePoint);
  ResourcesManager::IncreaseResourceCounter(Gameplay::Gathering::Resources(10, 10, 10, 10, 0, 0));
  const glm::vec3 spawn = player->revivePoint->position();

  // Walk off a little, then take a blow far beyond the hit points, and another while down.
  player->GetComponent<Engine::CharacterController>()->Move({3.0f, 0.0f, 2.0f});
  // A blow has an author.
  Engine::Transform* raptor =
      Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel()->transform()->Find(
          "Creatures/Raptor01");
  ASSERT_NE(raptor, nullptr);
  player->health->AddHealth(-1000, raptor, 0.0f, true);
  EXPECT_TRUE(player->IsDead());
  EXPECT_TRUE(player->animator->GetBool("Dead"));
  session.StepFrames(30);
  player->health->AddHealth(-1000, raptor, 0.0f, true);
  EXPECT_FLOAT_EQ(ResourcesManager::PendingMultiplier(), 0.8f);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 10) << "taken at the revive, not at the death";

  session.StepFrames(3 * 60);
  EXPECT_FALSE(player->IsDead());
  EXPECT_FALSE(player->animator->GetBool("Dead"));
  EXPECT_EQ(player->health->GetCurrentHp(), player->health->GetMaxHp());
  EXPECT_LT(glm::length(player->transform()->position() - spawn), 0.05f);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 8);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), 8);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Bone), 8);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Skull), 10) << "only the common kinds are scaled";
  EXPECT_FLOAT_EQ(ResourcesManager::PendingMultiplier(), 1.0f);
}

// Without the pickaxe the rocks stay whole however long the player strikes at them.
TEST_F(SandboxForestTest, RocksNeedThePickaxe) {
  GameSession session(Options(true));
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session); }, 600));
  Gameplay::Player::Player* player = FindPlayer();
  ASSERT_NE(player, nullptr);
  auto* equipment = player->GetComponent<Gameplay::WeaponSystems::EquipmentPlayer>();
  ASSERT_TRUE(session.world().StepUntil([&] { return equipment->IsPickaxeEquipped(); }, 300))
      << "the lent pickaxe arrives";
  for (auto* slot : {equipment->pickaxeSlotRightHand.Get(), equipment->pickaxeSlotBack.Get()}) {
    ASSERT_NE(slot, nullptr);
    if (slot->equippedWeapon) Engine::DestroyImmediate(slot->equippedWeapon->gameObject());
  }
  ASSERT_FALSE(equipment->IsPickaxeEquipped());
  // The villager mines with its own axe; only the player's tools are under test here.
  Engine::Transform* villager =
      Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel()->transform()->Find(
          "Creatures/Villager01");
  ASSERT_NE(villager, nullptr);
  Engine::DestroyImmediate(villager->gameObject());
  auto* sources = session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
      "Data/Variables/Levels/LevelResourceSourcesRemaining");
  ASSERT_NE(sources, nullptr);

  session.StepFrames(120 * 60);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), 0);
  int rocksLeft = 0;
  for (const auto& id : sources->Items())
    rocksLeft += id.ResourceType() == Common::ConstantsAndEnums::TargetType::Rock ? 1 : 0;
  EXPECT_EQ(rocksLeft, 4);
}

// With the player standing at the start, the villager gathers the forest: it walks from source to
// source, breaks them with its axe and its picker takes their pickups, so the player gains nothing.
// With nothing left it walks off the level by the exit.
TEST_F(SandboxForestTest, TheVillagerGathersTheForestTakesItsPickupsAndLeavesByTheExit) {
  GameSession session(Options(false));
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session); }, 600));
  auto* sources = session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
      "Data/Variables/Levels/LevelResourceSourcesRemaining");
  ASSERT_NE(sources, nullptr);
  const int before = sources->Count();
  Engine::Transform* villager =
      Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel()->transform()->Find(
          "Creatures/Villager01");
  ASSERT_NE(villager, nullptr);
  const Engine::Ref<Engine::GameObject> alive(villager->gameObject());

  session.StepFrames(60 * 60);
  EXPECT_LT(sources->Count(), before - 2) << "it has broken sources";
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 0) << "its picker took the wood";
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), 0);
  ASSERT_TRUE(session.world().StepUntil([&] { return !alive; }, 60 * 600)) << session.Summary();
  EXPECT_EQ(sources->Count(), 0) << "it left when nothing was left to gather";
}

// Two sessions of the same play in one process reach the same state, though the second one's
// objects sit elsewhere in the heap (the first one's freed blocks, and more taken in between):
// nothing the game decides may follow memory addresses or state left over from an earlier session.
TEST_F(SandboxForestTest, ASecondSessionInTheProcessPlaysTheSame) {
  auto play = [&](const char* save) {
    SessionOptions options = Options(true);
    options.savePath = dir / save;
    GameSession session(options);
    session.Start();
    EXPECT_TRUE(session.world().StepUntil([&] { return InLoop(session); }, 600)) << session.Summary();
    session.StepFrames(40 * 60);
    return session.StateHash();
  };
  const std::uint64_t first = play("first.sqlite3");
  std::vector<std::unique_ptr<char[]>> churn;
  for (int i = 0; i < 4000; ++i) {
    churn.push_back(std::make_unique<char[]>(static_cast<std::size_t>(16 + (i * 37) % 240)));
    if (i % 3 != 0) churn[static_cast<std::size_t>(i) / 2].reset();
  }
  EXPECT_EQ(play("second.sqlite3"), first);
}

}  // namespace
