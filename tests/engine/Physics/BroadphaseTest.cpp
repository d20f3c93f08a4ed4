// The broadphase keeps each layer that ignores itself in trees of its own: those crowds must still
// meet every layer they collide with, never be walked against themselves, and objects coming to
// rest and moving again must find their new pairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Physics/Broadphase.h"
#include "engine/Physics/PhysicsWorld.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

constexpr int kCrowd = 12;
constexpr int kOther = 13;
constexpr int kFloor = 15;

using BroadphaseTest = PhysicsTest;

TEST_F(BroadphaseTest, SelfIgnoringCrowdsMeetTheLayersTheyCollideWith) {
  struct Case {
    const char* name;
    bool otherIgnoresItself;
    bool crowdIgnoresOther;
    float restingHeight;  // of the crowd's balls: on the other layer's ball, or through it to the floor
  };
  const Case cases[] = {
      {"two self-ignoring layers that collide", true, false, 0.75f},
      {"two self-ignoring layers that ignore each other", true, true, 0.25f},
      {"a self-ignoring layer and an ordinary one", false, false, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::ResetLayerCollisionMatrix();
    Physics::IgnoreLayerCollision(kCrowd, kCrowd);
    if (c.otherIgnoresItself) Physics::IgnoreLayerCollision(kOther, kOther);
    if (c.crowdIgnoresOther) Physics::IgnoreLayerCollision(kCrowd, kOther);
    World local;
    MakeFloor(kFloor);
    GameObject* base = MakeBall("Base", {0.0f, 0.25f, 0.0f}, 0.25f, kOther);
    base->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    // A column dropped into itself: its balls pass through one another onto what is below.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 4; ++i)
      crowd.push_back(MakeBall("Crowd", {0.0f, 1.0f + 0.4f * static_cast<float>(i), 0.0f}, 0.25f, kCrowd));
    local.StepSeconds(2.5f);
    for (GameObject* ball : crowd) EXPECT_NEAR(ball->transform()->position().y, c.restingHeight, 0.03f);
  }
}

// Candidates the broadphase met while `count` balls on a self-ignoring layer fell in a heap.
std::uint64_t CandidatesOfAFallingHeap(int count) {
  World local;
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  floor->SetLayer(kFloor);
  floor->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
  for (int i = 0; i < count; ++i) {
    GameObject* ball = GameObject::Create("Ball");
    const float fi = static_cast<float>(i);
    // All inside a metre cube, so every ball's box overlaps most others'.
    ball->transform()->SetPosition(
        {0.1f * static_cast<float>(i % 7), 2.0f + 0.01f * fi, 0.1f * static_cast<float>(i % 5)});
    ball->SetLayer(kCrowd);
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Rigidbody>();
  }
  local.Step(0.02f);
  auto& broadphase = dynamic_cast<Broadphase&>(*PhysicsWorld::Of(local)->bullet().getBroadphase());
  const std::uint64_t before = broadphase.CandidateCount();
  for (int i = 0; i < 60; ++i) local.Step(0.02f);
  return broadphase.CandidateCount() - before;
}

TEST_F(BroadphaseTest, ACrowdIsNotWalkedAgainstItself) {
  Physics::IgnoreLayerCollision(kCrowd, kCrowd);
  const std::uint64_t small = CandidatesOfAFallingHeap(40);
  const std::uint64_t large = CandidatesOfAFallingHeap(160);
  ASSERT_GT(small, 0u);  // the balls do meet the floor
  // Four times the balls: about four times the candidates (each ball against the floor), where
  // walking the crowd against itself would give about sixteen times.
  EXPECT_LT(static_cast<double>(large) / static_cast<double>(small), 6.0);
  // The same heap on a layer that collides with itself stacks, and is walked ball against ball.
  Physics::IgnoreLayerCollision(kCrowd, kCrowd, false);
  EXPECT_GT(CandidatesOfAFallingHeap(40), 4 * small);
}

TEST_F(BroadphaseTest, ObjectsAtRestFindNewPairsWhenTheyMoveAgain) {
  MakeBox("Near", {0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
  MakeBox("Far", {10.0f, 1.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
  GameObject* step = MakeBox("Step", {-10.0f, 0.15f, 0.0f}, {1.0f, 0.3f, 1.0f});
  GameObject* ball = MakeBall("Ball", {0.0f, 0.5f, 0.0f});
  Record(ball);
  // The step has rested for a second; the ball lies still (awake) and its box does not change,
  // so only the step's own move can find the pair that lifts the ball.
  world.StepSeconds(1.0f);
  ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  step->transform()->SetPosition({0.0f, 0.15f, 0.0f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.8f, 0.03f);
  // Asleep and at rest for seconds, then put above another box: it lands there.
  world.StepSeconds(4.0f);
  ball->transform()->SetPosition({10.0f, 3.5f, 0.0f});
  world.StepSeconds(1.5f);
  EXPECT_NEAR(ball->transform()->position().y, 2.5f, 0.02f);
  EXPECT_EQ(Count("Ball collision Far"), 1);
}

}  // namespace
}  // namespace PhysicsTests
