/*
 * Checks that the layer matrix decides which colliders meet, first through the table itself and
 * then through its effect on falling balls, a two-box body, a character controller and contact
 * messages. The scene tests build objects with the fixture's helpers, step the world and compare
 * resting heights with sums of radii and half sizes. The matrix is static state, so they rely on
 * the fixture's TearDown to reset it.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

constexpr int kPlayer = 11;
constexpr int kPickupForPlayer = 12;
constexpr int kPickupForBuilding = 13;
constexpr int kPickupBody = 14;
constexpr int kFloor = 15;
constexpr int kSearching = 17;

// The matrix the game sets at start-up for its pickups and search markers.
void ApplyGameDefaults() {
  for (int pickup : {kPickupForPlayer, kPickupForBuilding, kPickupBody}) {
    Physics::IgnoreLayerCollision(kPlayer, pickup);
    // The inner loop includes the pickup itself, so two pickups on one layer ignore each other
    // too. Naming a pair twice, as 12-13 and 13-12, changes nothing.
    for (int other : {kPickupForPlayer, kPickupForBuilding, kPickupBody}) Physics::IgnoreLayerCollision(pickup, other);
  }
  Physics::SetLayerCollisionMask(kSearching, 0);
}

using LayerCollisionTest = PhysicsTest;

TEST_F(LayerCollisionTest, MatrixIsSymmetricAndResettable) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
  Physics::IgnoreLayerCollision(3, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
  EXPECT_EQ(Physics::GetLayerCollisionMask(3), ~(1u << 9));
  Physics::IgnoreLayerCollision(9, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
  Physics::SetLayerCollisionMask(kSearching, 0);
  for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kSearching, layer)) << layer;
  Physics::ResetLayerCollisionMatrix();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kSearching, kSearching));
}

TEST_F(LayerCollisionTest, PickupsPassThroughEachOtherAndThePlayerButLandOnTheFloor) {
  ApplyGameDefaults();
  MakeFloor(kFloor);
  // A column of pickups on every pickup layer, dropped into one another.
  std::vector<GameObject*> pickups;
  const int layers[] = {kPickupForPlayer, kPickupForBuilding, kPickupBody};
  // Centres 0.25 apart with radius 0.25 overlap from the start, and i % 3 puts neighbours on
  // different layers. Colliding balls would push apart or stack, so nine heights of 0.25 show that
  // they met only the floor.
  for (int i = 0; i < 9; ++i)
    pickups.push_back(MakeBall("Pickup", {0.0f, 0.3f + 0.25f * static_cast<float>(i), 0.0f}, 0.25f, layers[i % 3]));
  world.StepSeconds(2.0f);
  for (GameObject* p : pickups) EXPECT_NEAR(p->transform()->position().y, 0.25f, 0.02f);

  // The player walks through them without pushing them or being stopped.
  GameObject* player = Make("Player", {-3.0f, 1.08f, 0.0f}, kPlayer);
  auto* controller = player->AddComponent<CharacterController>();
  // 60 moves of 0.1 m take the player from x = -3 to about 3, through the pickups at x = 0. Losing
  // more than one step on the way would miss the 2.9 limit.
  for (int i = 0; i < 60; ++i) {
    controller->Move({0.1f, -0.05f, 0.0f});
    Frame();
  }
  EXPECT_GT(player->transform()->position().x, 2.9f);
  for (GameObject* p : pickups) {
    EXPECT_NEAR(p->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(p->transform()->position().z, 0.0f, 1e-3f);
  }
}

TEST_F(LayerCollisionTest, WithoutTheDefaultsPickupsStack) {
  MakeFloor(kFloor);
  GameObject* lower = MakeBall("Lower", {0.0f, 0.25f, 0.0f}, 0.25f, kPickupForPlayer);
  GameObject* upper = MakeBall("Upper", {0.0f, 1.0f, 0.0f}, 0.25f, kPickupForPlayer);
  // Keeps the lower ball from being pushed aside, so the upper centre settles at 0.25 + 0.25 +
  // 0.25 = 0.75.
  lower->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePosition);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(upper->transform()->position().y, 0.75f, 0.03f);
}

TEST_F(LayerCollisionTest, ChangingTheMatrixAtRunTimeAffectsObjectsAlreadyPlaced) {
  MakeBox("Shelf", {0.0f, 1.0f, 0.0f}, {4.0f, 0.2f, 4.0f}, 9);
  MakeFloor(kFloor);
  GameObject* ball = MakeBall("Ball", {0.0f, 1.6f, 0.0f}, 0.5f, 8);
  world.StepSeconds(1.0f);
  // The shelf's top is at 1.1, so a ball of radius 0.5 rests at 1.6. It is already in contact when
  // the layers are parted, and must still drop to the floor's 0.5.
  EXPECT_NEAR(ball->transform()->position().y, 1.6f, 0.03f);
  Physics::IgnoreLayerCollision(8, 9);
  world.StepSeconds(1.5f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(LayerCollisionTest, IgnoredLayersGetNoCollisionMessages) {
  Physics::IgnoreLayerCollision(0, kFloor);
  Record(MakeFloor(kFloor));
  GameObject* ball = MakeBall("Ball", {0.0f, 1.0f, 0.0f});
  Record(ball);
  world.StepSeconds(1.0f);
  // The floor's underside is at -1, so the centre must be past the whole slab and not merely sunk
  // into it.
  EXPECT_LT(ball->transform()->position().y, -1.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LayerCollisionTest, CollidersOfOneBodyOnDifferentLayersFilterSeparately) {
  Physics::IgnoreLayerCollision(8, kFloor);
  MakeFloor(kFloor);
  // The body's own box is on layer 8 (ignored by the floor) and hangs below its child's box on
  // layer 0: the lower box must sink into the floor while the upper one stands on it.
  GameObject* root = MakeBox("Root", {0.0f, 2.0f, 0.0f}, glm::vec3(0.5f), 8);
  GameObject* foot = MakeBox("Foot", {0.0f, 3.0f, 0.0f}, glm::vec3(0.5f), 0);
  foot->transform()->SetParent(root->transform());
  root->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  world.StepSeconds(2.5f);
  // The root hangs 1 m below the foot, so it ends at 0.25 - 1 = -0.75, inside the slab. Frozen
  // rotation keeps the pair upright.
  EXPECT_NEAR(foot->transform()->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(root->transform()->position().y, -0.75f, 0.03f);
  // Queries look at each collider's own layer.
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(foot->transform()->position(), 0.1f, hits, 1 << 8), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(foot->transform()->position(), 0.1f, hits, 1 << 0), 1);
}

}  // namespace
}  // namespace PhysicsTests
