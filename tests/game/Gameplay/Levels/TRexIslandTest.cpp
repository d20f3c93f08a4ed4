// The T-Rex island on the shipped content, through GameSession with the SQLite save: the T-Rex comes
// from the level data's spawner with its level's body; the ring gate shuts behind the player,
// opens at a revival (the player is back on the pier) and when the T-Rex falls; the fallen T-Rex
// throws its loot once, in its ranges, and its track is one higher in the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Store/PrefsStore.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/GateClose.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::PickupType;
using Gameplay::Enemies::StateMachines::TRexStateMachine;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

class TRexIslandTest : public TestSupport::ShippedGameTest {
protected:
  TRexIslandTest() : ShippedGameTest("island") {}

  Infrastructure::SessionOptions Options() const {
    Infrastructure::SessionOptions options = ShippedGameTest::Options();
    options.firstLevelOverride = "TRexIsland";
    return options;
  }

  static bool OnTheIsland(GameSession& session) { return InLoop(session, LevelName::TRexIsland); }

  static Gameplay::Player::Player& ThePlayer() { return *Engine::FindObjectOfType<Gameplay::Player::Player>(); }

  static float GateHeight() {
    return Engine::FindObjectOfType<Gameplay::Levels::GateClose>()->gate->transform()->position().y;
  }

  static void StepSeconds(GameSession& session, float seconds) {
    session.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
  }
};

TEST_F(TRexIslandTest, TheGateShutsBehindThePlayerOpensAtARevivalAndWhenTheTRexFalls) {
  constexpr float kOpen = Gameplay::Levels::GateClose::GateOpenedY;
  constexpr float kShut = Gameplay::Levels::GateClose::GateClosedY;
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return OnTheIsland(session); }, 600)) << session.Summary();
  auto* trex = Engine::FindObjectOfType<TRexStateMachine>();
  ASSERT_NE(trex, nullptr) << "the level data's spawner made no T-Rex";
  EXPECT_EQ(trex->transform()->Find("Model")->children().at(0)->gameObject()->name(), "TRexSkinGreen(Clone)");
  // Placed in the level's coordinates, as its record says, under a spawner facing south.
  EXPECT_LT(glm::distance(trex->transform()->position(), glm::vec3(0.0f, 0.0f, 12.0f)), 0.5f);
  std::vector<glm::vec3> patrol;
  for (auto* point :
       trex->transform()->parent()->gameObject()->GetComponentsInChildren<Gameplay::Enemies::AI::Waypoint>())
    patrol.push_back(point->transform()->position());
  ASSERT_EQ(patrol.size(), 4u);
  const glm::vec3 corners[] = {{-6.0f, 0.0f, 8.0f}, {6.0f, 0.0f, 8.0f}, {6.0f, 0.0f, 16.0f}, {-6.0f, 0.0f, 16.0f}};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_LT(glm::distance(patrol[i], corners[i]), 1e-3f) << "waypoint " << i;
  EXPECT_NEAR(GateHeight(), kOpen, 1e-3f);

  // Into the ring: the gate shuts behind the player.
  PlacePlayer({0.0f, 0.05f, -2.5f});
  StepSeconds(session, 1.5f);
  EXPECT_NEAR(GateHeight(), kShut, 1e-3f);

  // Killed inside, revived on the pier: the gate opens, and shuts again behind the next entry.
  ThePlayer().health->AddHealth(-100000, nullptr, 0.0f, true);
  StepSeconds(session, 5.0f);
  ASSERT_FALSE(ThePlayer().IsDead());
  EXPECT_LT(ThePlayer().transform()->position().z, -20.0f) << "not revived on the pier";
  EXPECT_NEAR(GateHeight(), kOpen, 1e-3f);
  PlacePlayer({0.0f, 0.05f, -2.5f});
  StepSeconds(session, 1.5f);
  EXPECT_NEAR(GateHeight(), kShut, 1e-3f);

  // The T-Rex falls next to the player: the gate opens, its loot lands once, its track goes up.
  const int bones = ResourcesManager::GetResourceAmount(PickupType::Bone);
  const int skulls = ResourcesManager::GetResourceAmount(PickupType::Skull);
  PlacePlayer(trex->transform()->position() + glm::vec3(0.0f, 0.05f, -4.0f));
  trex->health->AddHealth(-trex->health->GetMaxHp(), nullptr, 0.0f, true);
  StepSeconds(session, 2.5f);
  EXPECT_NEAR(GateHeight(), kOpen, 1e-3f);
  StepSeconds(session, 8.0f);
  EXPECT_EQ(Engine::FindObjectOfType<TRexStateMachine>(), nullptr) << "the fallen T-Rex was not removed";
  const int gotBones = ResourcesManager::GetResourceAmount(PickupType::Bone) - bones;
  const int gotSkulls = ResourcesManager::GetResourceAmount(PickupType::Skull) - skulls;
  EXPECT_GE(gotBones, 15);
  EXPECT_LE(gotBones, 20);
  EXPECT_GE(gotSkulls, 3);
  EXPECT_LE(gotSkulls, 5);
  EXPECT_GE(ResourcesManager::GetResourceAmount(PickupType::Gem), 2);

  const auto saved = TestSupport::ReadSaveRecords(dir / "save.sqlite3");
  ASSERT_TRUE(saved.contains("UpgradeLevels"));
  EXPECT_EQ(nlohmann::json::parse(saved.at("UpgradeLevels")).value("TRex", -1), 1);
}

}  // namespace
