/*
 * Checks that Warp() moves a navigation agent to the listed player's position plus an offset, and
 * that with an empty player list it logs one message and leaves the agent where it stood. The
 * fixture builds the navigation mesh, wires the warp component to the agent and the list, then
 * steps two frames. The list starts empty although a player object exists, so a test has to add a
 * target before there is anyone to warp to.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometrySource.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/Player/WarpToPlayer.h"

namespace {
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;

// A 20 m square navigation floor (top at y = 0) from the origin, an agent at one corner and a
// player somewhere on it.
class WarpToPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::GameObject* ground = Engine::GameObject::Create("NavMeshSurface");
    auto* surface = ground->AddComponent<Engine::NavMeshSurface>();
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    floor->transform()->SetParent(ground->transform());
    floor->transform()->SetPosition({10.0f, -0.1f, 10.0f});
    // A slab 0.2 high centred at y = -0.1 has its top at 0, and 20 wide centred on 10 it spans 0
    // to 20 in x and z.
    floor->AddComponent<Engine::NavMeshGeometrySource>()->size = {20.0f, 0.2f, 20.0f};
    ASSERT_TRUE(surface->BuildNavMesh());

    Engine::GameObject* pet = Engine::GameObject::Create("Pet");
    pet->transform()->SetPosition({1.0f, 0.0f, 1.0f});
    agent = pet->AddComponent<Engine::NavMeshAgent>();
    warp = pet->AddComponent<Gameplay::Player::WarpToPlayer>();
    warp->agent = agent;
    warp->offset = {1.0f, 0.0f, -2.0f};
    warp->players = &players;
    player = Engine::GameObject::Create("Player");
    player->transform()->SetPosition({12.0f, 0.0f, 14.0f});
    world.StepFrames(2);
  }

  Engine::World world;
  RuntimeListTargetIDs players;
  Engine::NavMeshAgent* agent = nullptr;
  Gameplay::Player::WarpToPlayer* warp = nullptr;
  Engine::GameObject* player = nullptr;
};

TEST_F(WarpToPlayerTest, PutsTheAgentAtThePlayerPlusTheOffset) {
  players.Add(TargetID(Common::ConstantsAndEnums::TargetType::Player, player->GetInstanceID(), player->transform()));
  warp->Warp();
  const glm::vec3 at = agent->nextPosition();
  // Player (12, 14) plus offset (1, -2) gives x 13 and z 12; height gets the looser tolerance.
  EXPECT_NEAR(at.x, 13.0f, 0.05f);
  EXPECT_NEAR(at.z, 12.0f, 0.05f);
  EXPECT_NEAR(at.y, 0.0f, 0.3f);
}

TEST_F(WarpToPlayerTest, WithoutAPlayerItLogsAndLeavesTheAgent) {
  Engine::LogCapture capture;
  const glm::vec3 before = agent->nextPosition();
  warp->Warp();
  EXPECT_EQ(capture.Count("WarpToPlayer on 'Pet' has no player to warp to"), 1);
  EXPECT_NEAR(glm::distance(agent->nextPosition(), before), 0.0f, 1e-4f);
}

}  // namespace
