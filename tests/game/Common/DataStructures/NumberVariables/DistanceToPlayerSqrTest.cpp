/*
 * Exercises a component that reports the squared distance from its own object to a player found
 * through a shared set. The fixture owns the world and the set; Create wires a watcher to the set,
 * and Player adds an entry to it. Finding a player and computing a value are separate steps, so
 * the tests step frames before reading. Without a known player the component disables itself and
 * keeps its last value, and a later registration enables it again.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Common/DataStructures/NumberVariables/DistanceToPlayerSqr.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

namespace {
using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::NumberVariables::DistanceToPlayerSqr;
using Common::DataStructures::NumberVariables::NumericReference;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;

class DistanceToPlayerSqrTest : public ::testing::Test {
protected:
  DistanceToPlayerSqr* Create(glm::vec3 position) {
    // Wired while inactive, so that OnEnable already sees the set.
    auto* go = Engine::GameObject::Create("Watcher");
    go->SetActive(false);
    go->transform()->SetPosition(position);
    auto* distance = go->AddComponent<DistanceToPlayerSqr>();
    distance->players.Reset(&players);
    go->SetActive(true);
    return distance;
  }
  // A player registers itself in the players set, as the player component does.
  Engine::Transform* Player(glm::vec3 position) {
    auto* go = Engine::GameObject::Create("Player");
    go->transform()->SetPosition(position);
    // The entry carries the transform, which is what a watcher measures against. The same
    // transform is returned so that a test can destroy the player later.
    players.Add(TargetID(TargetType::Player, go->GetInstanceID(), go->transform()));
    return go->transform();
  }

  Engine::World world;
  RuntimeListTargetIDs players;
};

TEST_F(DistanceToPlayerSqrTest, ReportsTheSquaredDistanceToAKnownPlayer) {
  Player({3, 0, 0});
  DistanceToPlayerSqr* distance = Create({0, 0, 0});
  EXPECT_TRUE(distance->KnowsPlayer());      // found when enabled
  EXPECT_FLOAT_EQ(distance->Value(), 0.0f);  // nothing computed yet
  world.StepFrames(2);                       // started, then updated
  EXPECT_TRUE(distance->enabled());
  EXPECT_FLOAT_EQ(distance->Value(), 9.0f);
  // Read through a value reference, as designers do.
  EXPECT_FLOAT_EQ(NumericReference::Component(distance).Value(), 9.0f);

  distance->transform()->SetPosition({3, 4, 0});
  world.StepFrames(1);
  // The player is still at (3, 0, 0), so the offset is 4 along y and the square is 16.
  EXPECT_FLOAT_EQ(distance->Value(), 16.0f);
}

TEST_F(DistanceToPlayerSqrTest, WaitsDisabledUntilAPlayerRegistersThenResumes) {
  DistanceToPlayerSqr* distance = Create({0, 0, 0});
  world.StepFrames(3);
  EXPECT_FALSE(distance->enabled());
  EXPECT_FALSE(distance->KnowsPlayer());
  EXPECT_FLOAT_EQ(distance->Value(), 0.0f);  // keeps its last value, not "far away"

  Player({0, 0, 2});
  // A disabled behaviour gets no updates, so the registration itself has to wake it. The value
  // then becomes 2 squared, 4.
  world.StepFrames(3);
  EXPECT_TRUE(distance->enabled());
  EXPECT_TRUE(distance->KnowsPlayer());
  EXPECT_FLOAT_EQ(distance->Value(), 4.0f);
}

TEST_F(DistanceToPlayerSqrTest, AGonePlayerReadsAsFarAway) {
  Engine::Transform* player = Player({1, 0, 0});
  DistanceToPlayerSqr* distance = Create({0, 0, 0});
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(distance->Value(), 1.0f);
  // The player's entry is not taken out of the set here; its object simply disappears. The value
  // must then change to FarAway instead of staying at 1.
  world.DestroyImmediate(player->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(distance->Value(), DistanceToPlayerSqr::FarAway);
}

TEST_F(DistanceToPlayerSqrTest, WithoutASetItWaitsForever) {
  auto* go = Engine::GameObject::Create("Watcher");
  // Unlike in Create, the object is active and players is never assigned, so enabling has to cope
  // with an empty reference.
  auto* distance = go->AddComponent<DistanceToPlayerSqr>();
  world.StepFrames(5);
  EXPECT_FALSE(distance->enabled());
  EXPECT_FLOAT_EQ(distance->Value(), 0.0f);
}

}  // namespace
