#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Physics/PhysicsWorld.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

// Moves its controller every physics step as the player's movement does: a walking distance per
// step plus a fixed fall.
class Walker : public Behaviour {
public:
  glm::vec3 perStep{0.0f};
  float gravityPerStep = 0.05f;
  int steps = 0;
  int ungroundedSteps = 0;  // after the first few steps
  void FixedUpdate() override {
    auto* controller = GetComponent<CharacterController>();
    if (!controller || !controller->enabled()) return;
    controller->Move(perStep + glm::vec3(0.0f, -gravityPerStep, 0.0f));
    if (++steps > 5 && !controller->isGrounded()) ungroundedSteps++;
  }
};

class CharacterControllerTest : public PhysicsTest {
protected:
  // A 2 m tall, 0.5 m radius capsule whose feet are at the transform's height minus 1.
  GameObject* MakeCharacter(glm::vec3 feet, glm::vec3 perStep) {
    GameObject* go = Make("Player", feet + glm::vec3(0.0f, 1.0f + 0.08f, 0.0f), 11);
    controller = go->AddComponent<CharacterController>();
    walker = go->AddComponent<Walker>();
    walker->perStep = perStep;
    return go;
  }
  [[nodiscard]] glm::vec3 Feet() const { return controller->transform()->position() - glm::vec3(0.0f, 1.0f, 0.0f); }
  CharacterController* controller = nullptr;
  Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndIsGrounded) {
  MakeFloor();
  MakeCharacter({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  world.StepSeconds(1.0f);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Below));
  // It hovers a skin width above the floor.
  EXPECT_NEAR(Feet().y, controller->skinWidth, 0.01f);
  EXPECT_EQ(walker->ungroundedSteps, 0);
}

// Standing still, the controller stops sweeping; whatever changes around it is still noticed.
TEST_F(CharacterControllerTest, StandingStillSweepsNothingUntilSomethingChangesAroundIt) {
  GameObject* floor = MakeFloor();
  MakeCharacter({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  GameObject* pebble = MakeBox("Pebble", {2.5f, 0.2f, 0.0f}, {0.4f, 0.4f, 0.4f});
  pebble->AddComponent<Rigidbody>();  // a dynamic body close by: controllers never touch those
  world.StepSeconds(0.5f);
  const std::shared_ptr<PhysicsWorld> physics = PhysicsWorld::Of(world);
  const glm::vec3 resting = controller->transform()->position();
  const std::uint64_t sweeps = physics->ControllerSweepCount();
  world.StepSeconds(0.5f);
  EXPECT_EQ(physics->ControllerSweepCount(), sweeps);
  EXPECT_EQ(controller->transform()->position(), resting);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Below));

  // The floor sinks: it falls onto it.
  floor->transform()->SetPosition({0.0f, -1.0f, 0.0f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(Feet().y, -0.5f + controller->skinWidth, 0.01f);
  EXPECT_TRUE(controller->isGrounded());

  // A wall appears through it: pushed out.
  MakeBox("Wall", controller->transform()->position() + glm::vec3(0.6f, 0.0f, 0.0f), {1.0f, 3.0f, 4.0f});
  world.StepSeconds(0.1f);
  EXPECT_LE(controller->transform()->position().x, 0.1f - controller->radius() + 1e-3f);
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongItAndStaysGrounded) {
  MakeFloor();
  MakeBox("Wall", {0.0f, 1.5f, 3.5f}, {40.0f, 3.0f, 1.0f});  // face at z = 3
  const float speed = 0.1f;
  MakeCharacter({0.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * speed);
  world.StepSeconds(2.0f);  // 100 steps
  const glm::vec3 p = controller->transform()->position();
  // Never into the wall; along it nearly at the full sideways share of the speed.
  EXPECT_LE(p.z, 3.0f - controller->radius() + 1e-3f);
  EXPECT_GT(p.z, 3.0f - controller->radius() - 0.2f);
  EXPECT_GT(p.x, 100.0f * speed * std::sqrt(0.5f) * 0.9f);
  EXPECT_EQ(walker->ungroundedSteps, 0);
  EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, IntoACornerItStops) {
  MakeFloor();
  MakeBox("WallZ", {0.0f, 1.5f, 3.5f}, {40.0f, 3.0f, 1.0f});
  MakeBox("WallX", {3.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 40.0f});
  MakeCharacter({0.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * 0.1f);
  world.StepSeconds(2.0f);
  const glm::vec3 p = controller->transform()->position();
  EXPECT_LE(p.x, 3.0f - 0.5f + 1e-3f);
  EXPECT_LE(p.z, 3.0f - 0.5f + 1e-3f);
  EXPECT_GT(p.x, 2.2f);
  EXPECT_GT(p.z, 2.2f);
}

struct StepCase {
  float height;
  bool climbs;
};

class StepOffsetTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOffsetTest, ClimbsLedgesUpToTheStepOffset) {
  MakeFloor();
  const float h = GetParam().height;
  MakeBox("Ledge", {5.0f, h * 0.5f, 0.0f}, {6.0f, h, 6.0f});  // near face at x = 2
  MakeCharacter({0.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f});
  ASSERT_FLOAT_EQ(controller->stepOffset, 0.3f);
  world.StepSeconds(1.0f);  // 50 steps: 5 m
  if (GetParam().climbs) {
    EXPECT_GT(controller->transform()->position().x, 4.0f);
    EXPECT_NEAR(Feet().y, h + controller->skinWidth, 0.02f);
  } else {
    EXPECT_LT(controller->transform()->position().x, 2.0f - 0.5f + 0.01f);
    EXPECT_NEAR(Feet().y, controller->skinWidth, 0.02f);
  }
  EXPECT_EQ(walker->ungroundedSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, StepOffsetTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{0.6f, false}));

struct SlopeCase {
  float degrees;
  bool climbs;
};

class SlopeLimitTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeLimitTest, WalksUpSlopesUpToTheLimit) {
  MakeFloor();
  // A ramp whose top face rises from the floor at x = 2 towards +x.
  const float a = glm::radians(GetParam().degrees);
  const float length = 12.0f, thickness = 0.4f;
  GameObject* ramp = MakeBox("Ramp",
                             {2.0f + 0.5f * length * std::cos(a) + 0.5f * thickness * std::sin(a),
                              0.5f * length * std::sin(a) - 0.5f * thickness * std::cos(a), 0.0f},
                             {length, thickness, 6.0f});
  ramp->transform()->SetRotation(glm::angleAxis(a, glm::vec3(0, 0, 1)));
  MakeCharacter({0.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f});
  ASSERT_FLOAT_EQ(controller->slopeLimit, 45.0f);
  world.StepSeconds(1.0f);  // 5 m of walking
  const float x = controller->transform()->position().x;
  if (GetParam().climbs) {
    EXPECT_GT(x, 3.5f);
    // Standing on the ramp surface at its height.
    EXPECT_NEAR(Feet().y, (x - 2.0f) * std::tan(a), 0.6f);
    EXPECT_GT(Feet().y, 0.3f);
    EXPECT_EQ(walker->ungroundedSteps, 0);
  } else {
    EXPECT_LT(x, 2.2f);
    EXPECT_LT(Feet().y, 0.45f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeLimitTest,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{40.0f, true}, SlopeCase{50.0f, false},
                                           SlopeCase{70.0f, false}));

TEST_F(CharacterControllerTest, WalksDownAStepWithoutLeavingTheGround) {
  MakeBox("Upper", {-10.0f, 0.1f, 0.0f}, {20.0f, 0.2f, 10.0f});  // top at 0.2, edge at x = 0
  MakeFloor();
  MakeCharacter({-2.0f, 0.2f, 0.0f}, {0.1f, 0.0f, 0.0f});
  walker->gravityPerStep = 0.01f;  // too little to fall 0.2 m in one step: the ground snap does it
  world.StepSeconds(1.0f);
  EXPECT_GT(controller->transform()->position().x, 2.0f);
  EXPECT_NEAR(Feet().y, controller->skinWidth, 0.02f);
  EXPECT_EQ(walker->ungroundedSteps, 0);
}

TEST_F(CharacterControllerTest, LandsFromAFallAndStaysOnTheGround) {
  MakeFloor();
  MakeCharacter({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f));
  walker->gravityPerStep = 0.3f;  // lands mid-step: the last move stops at the floor
  world.StepSeconds(0.5f);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(Feet().y, controller->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, FallsWhenNothingIsBelow) {
  MakeCharacter({0.0f, 5.0f, 0.0f}, glm::vec3(0.0f));
  world.StepSeconds(0.5f);  // 25 steps
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_NEAR(Feet().y, 5.0f + controller->skinWidth - 25 * 0.05f, 1e-3f);
}

TEST_F(CharacterControllerTest, PushedOutOfGeometryItStartsIn) {
  MakeFloor();
  MakeBox("Wall", {1.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 10.0f});  // face at x = 0.5
  MakeCharacter({0.3f, 0.0f, 0.0f}, glm::vec3(0.0f));        // 0.3 m into the wall
  world.StepSeconds(0.2f);
  EXPECT_LE(controller->transform()->position().x, 0.5f - 0.5f + 1e-2f);
}

TEST_F(CharacterControllerTest, DisabledControllerLetsTheTransformBeSetAndRefusesToMove) {
  MakeFloor();
  GameObject* player = MakeCharacter({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  world.StepSeconds(0.2f);
  controller->SetEnabled(false);
  player->transform()->SetPosition({20.0f, 1.08f, 5.0f});
  {
    LogCapture capture;
    EXPECT_EQ(controller->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(capture.Count("CharacterController.Move called on inactive controller"), 1);
  }
  EXPECT_EQ(player->transform()->position(), glm::vec3(20.0f, 1.08f, 5.0f));
  controller->SetEnabled(true);
  world.StepSeconds(0.2f);
  EXPECT_NEAR(player->transform()->position().x, 20.0f, 1e-4f);
  // The capsule went with it: queries find it at the new place only.
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({20.0f, 1.0f, 5.0f}, 0.1f, hits, 1 << 11), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 1.0f, 0.0f}, 0.1f, hits, 1 << 11), 0);
}

TEST_F(CharacterControllerTest, PushesDynamicBodiesButOnlyCollidesWithStaticAndKinematic) {
  MakeFloor();
  GameObject* crate = MakeBox("Crate", {2.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
  crate->AddComponent<Rigidbody>();
  GameObject* gate = MakeBox("Gate", {6.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 10.0f});
  gate->AddComponent<Rigidbody>()->SetIsKinematic(true);
  MakeCharacter({0.0f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f});
  world.StepSeconds(2.0f);  // 5 m
  // Walked through the crate's place (shoving it), stopped by the kinematic gate's face at 5.5.
  EXPECT_GT(controller->transform()->position().x, 4.5f);
  EXPECT_LE(controller->transform()->position().x, 5.0f + 1e-3f);
  EXPECT_NE(crate->transform()->position(), glm::vec3(2.0f, 0.5f, 0.0f));
}

// A trigger carried by a controller never reports the controller itself, whichever of them
// attaches first; once the controller is gone, the trigger meets the next controller like anything
// else, even one that takes the freed controller's place in the physics world.
class ControllerRiderTest : public CharacterControllerTest {
protected:
  GameObject* MakeMagnet(GameObject* carrier) {
    GameObject* magnet = Make("Magnet", carrier->transform()->position(), 12);
    magnet->transform()->SetParent(carrier->transform());
    auto* sphere = magnet->AddComponent<SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    Record(magnet);
    return magnet;
  }
};

TEST_F(ControllerRiderTest, AControllerAttachedAfterItsTriggerIsNotReportedByIt) {
  MakeFloor();
  GameObject* player = MakeCharacter({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  controller->SetEnabled(false);
  MakeMagnet(player);
  Frames(5);
  controller->SetEnabled(true);
  Frames(5);
  EXPECT_EQ(Count("Magnet enter Player"), 0);
}

TEST_F(ControllerRiderTest, ATriggerLeftByItsControllerMeetsTheNextControllerInItsPlace) {
  MakeFloor();
  GameObject* player = MakeCharacter({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  MakeMagnet(player);
  Frames(5);
  EXPECT_EQ(Count("Magnet enter Player"), 0);
  controller->SetEnabled(false);
  GameObject* other = MakeCharacter({6.0f, 0.0f, 0.0f}, {-0.05f, 0.0f, 0.0f});
  other->SetName("Other");
  Frames(80);  // 4 m: into the magnet's reach
  EXPECT_EQ(Count("Magnet enter Other"), 1);
}

}  // namespace
}  // namespace PhysicsTests
