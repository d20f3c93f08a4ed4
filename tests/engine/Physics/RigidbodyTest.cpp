/*
 * Runs rigid bodies through a simulated world and checks where they end up, how fast they move and
 * which contact messages arrive. A test builds its scene with the fixture's helpers, configures
 * the bodies, advances time with Frame, Frames or StepSeconds, then reads transforms and
 * velocities back. MakeBall brings a Rigidbody with it, while a MakeBox object gets one only when
 * the test adds it. Record puts a ContactRecorder on an object, so it must come before the contact
 * that Count looks up. Expected values rest on a 0.02 s step and gravity of 9.81.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, DroppedBodyLandsOnFloorAndCollisionComesOnce) {
  Record(MakeFloor());
  GameObject* ball = MakeBall("Ball", {0.0f, 2.0f, 0.0f});
  ContactRecorder* ballLog = Record(ball);

  // The ball drops from 2.0 to its resting height of 0.5, which takes about 0.55 s, so 1.5 s
  // covers landing and settling.
  world.StepSeconds(1.5f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count("Ball collision Floor"), 1);
  EXPECT_EQ(Count("Floor collision Ball"), 1);
  // The ball hears of the floor pushing up at it, at about the speed of a 1.5 m fall.
  EXPECT_GT(ballLog->lastNormal.y, 0.99f);
  // The formula gives about 5.42 m/s. One step adds about 0.2 m/s, so the 0.4 tolerance absorbs
  // the landing falling between two steps.
  EXPECT_NEAR(ballLog->lastRelativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);

  // Resting for seconds more produces no second message.
  world.StepSeconds(3.0f);
  EXPECT_EQ(Count("Ball collision Floor"), 1);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SeveralCollidersUnderOneBodyMakeOneCompoundBody) {
  Record(MakeFloor());
  // A dumbbell: the body on the root, two boxes on children, none at the root's origin.
  GameObject* root = Make("Dumbbell", {0.0f, 1.0f, 0.0f});
  Record(root);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = MakeBox(x < 0 ? "Left" : "Right", {x, 1.0f, 0.0f}, glm::vec3(0.4f));
    end->transform()->SetParent(root->transform());
  }
  // The body is added after the child colliders exist and are parented, so it has to gather
  // colliders already in place below it.
  auto* body = root->AddComponent<Rigidbody>();

  world.StepSeconds(2.0f);
  // Both ends rest on the floor (each box half 0.2 m tall): the root sits at 0.2 m, level.
  EXPECT_NEAR(root->transform()->position().y, 0.2f, 0.02f);
  EXPECT_NEAR(root->transform()->Find("Left")->position().y, 0.2f, 0.02f);
  EXPECT_NEAR(root->transform()->Find("Right")->position().y, 0.2f, 0.02f);
  // One message per touching collider pair, delivered to the body's object as well.
  EXPECT_EQ(Count("Dumbbell collision Floor"), 2);
  EXPECT_EQ(Count("Floor collision Dumbbell"), 2);
  EXPECT_EQ(body->GetComponentInChildren<BoxCollider>()->attachedRigidbody(), body);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndTurnsDynamicAtRunTime) {
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0.0f, 3.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);

  world.StepSeconds(1.0f);
  // Exact equality is possible because nothing may integrate the body; a falling one would be
  // almost 5 m lower by now.
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 3.0f);
  // Kinematic bodies follow their transform.
  ball->transform()->SetPosition({1.0f, 4.0f, 0.0f});
  Frames(2);
  EXPECT_FLOAT_EQ(body->position().y, 4.0f);

  // The fall starts from the pose taken from the transform, 4.0 down to 0.5, which needs about
  // 0.85 s of the two seconds. X must still be 1.0 at the end.
  body->SetIsKinematic(false);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->transform()->position().x, 1.0f, 0.01f);

  // Back to kinematic in mid-air: it stays where it was put.
  ball->transform()->SetPosition({1.0f, 5.0f, 0.0f});
  // No frame runs between the move and the switch, so a position set while the body was dynamic
  // has to survive the change to kinematic.
  body->SetIsKinematic(true);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 5.0f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffAndOnAtRunTime) {
  GameObject* ball = MakeBall("Ball", {0.0f, 10.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.0f);
  body->SetUseGravity(true);
  world.StepSeconds(1.0f);
  // One second of free fall covers about 4.9 m, so the ball should be near 5.1. The body must
  // react although it has hung still for a second.
  EXPECT_LT(ball->transform()->position().y, 6.0f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, for 10 N on 2 kg
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheModesRule) {
  GameObject* ball = MakeBall("Ball", {0.0f, 0.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(2.0f);
  Frame();
  body->AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
  Frame();
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);

  // The same in the body's own axes: turned a quarter about Y, its +X is world -Z.
  body->SetVelocity(glm::vec3(0.0f));
  ball->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // This frame separates the turn from the push, so the check does not depend on a rotation set
  // within the same frame.
  Frame();
  body->AddRelativeForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
  Frame();
  EXPECT_NEAR(body->velocity().z, -GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
}

// With 10 on a mass of 2 and a 0.02 s step: Force gives 10 / 2 * 0.02 = 0.1, Acceleration skips
// the mass for 10 * 0.02 = 0.2, Impulse skips the time for 10 / 2 = 5, and VelocityChange skips
// both for 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, TorqueSpinsAndConstraintsHoldAxes) {
  GameObject* box = MakeBox("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto* body = box->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // Without angular drag the 3 rad/s survives the step and can be checked to within 0.001.
  body->SetAngularDrag(0.0f);
  body->AddTorque({0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
  Frame();
  EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-3f);

  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  body->SetAngularVelocity(glm::vec3(0.0f));
  body->AddForce({5.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
  body->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
  // Taken after the first spin has already turned the box, so the comparison is with this pose and
  // not with the identity rotation.
  const glm::quat before = box->transform()->rotation();
  world.StepSeconds(0.5f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-4f);
  // Z stays free: 5 m/s for 0.5 s is about 2.5 m, while the equal push along X must move nothing.
  EXPECT_GT(box->transform()->position().z, 2.0f);
  // The absolute value is needed because q and -q are the same rotation. A dot product of 0.99999
  // allows a turn of about half a degree.
  EXPECT_GT(std::abs(glm::dot(before, box->transform()->rotation())), 0.99999f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyEachStep) {
  GameObject* ball = MakeBall("Ball", {0.0f, 0.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(1.0f);
  body->SetVelocity({10.0f, 0.0f, 0.0f});
  Frames(50);  // one second
  // Each step divides the speed by 1 + drag * dt = 1.02, leaving about 3.72 after 50 steps.
  // Multiplying by 0.98 instead would give 3.64 and fall outside the tolerance.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodiesAndMovesTheTransformAfterTheStep) {
  MakeFloor();
  GameObject* pusher = MakeBox("Pusher", {-2.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
  auto* pusherBody = pusher->AddComponent<Rigidbody>();
  pusherBody->SetIsKinematic(true);
  GameObject* ball = MakeBall("Ball", {0.0f, 0.5f, 0.0f});

  for (int i = 1; i <= 100; ++i) {
    // The target is computed from i, not from the current position, so rounding does not build up:
    // 100 steps of 0.03 m lead from -2 to 1. That is 1.5 m/s, and the 1 m gap to the ball closes
    // after about 33 steps.
    pusherBody->MovePosition({-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0.0f});
    Frame();
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
  // The ball was pushed ahead of the box (box front at 1.5).
  EXPECT_GT(ball->transform()->position().x, 1.9f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0.0f, 0.5f, 0.0f});
  world.StepSeconds(0.5f);
  ball->transform()->SetPosition({5.0f, 3.0f, 0.0f});
  Frame();
  EXPECT_NEAR(ball->transform()->position().x, 5.0f, 1e-4f);
  // One step of gravity already shows here, which proves that the body stayed dynamic after the
  // jump.
  EXPECT_LT(ball->transform()->position().y, 3.0f);  // and falls from there
  world.StepSeconds(2.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SleepStopsAndWakeUpResumes) {
  GameObject* ball = MakeBall("Ball", {0.0f, 10.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  Frame();
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  Frames(10);
  EXPECT_TRUE(body->IsSleeping());
  // Height while asleep in mid-air. After WakeUp the ball must drop below it under gravity alone,
  // since no force is added.
  const float y = ball->transform()->position().y;
  body->WakeUp();
  Frames(10);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(ball->transform()->position().y, y);
}

TEST_F(RigidbodyTest, RagdollBodiesUnderARootFallWhenSwitchedToDynamic) {
  MakeFloor();
  GameObject* root = Make("Villager", {0.0f, 0.0f, 0.0f});
  GameObject* hips = MakeBox("Hips", {0.0f, 1.0f, 0.0f}, glm::vec3(0.4f));
  hips->transform()->SetParent(root->transform());
  GameObject* head = MakeBall("Head", {0.8f, 1.8f, 0.0f}, 0.2f);
  head->transform()->SetParent(hips->transform());  // a body under another body
  hips->AddComponent<Rigidbody>();
  std::vector<Rigidbody*> bodies = root->GetComponentsInChildren<Rigidbody>();
  // One body came with the head from MakeBall, the other was added to the hips.
  ASSERT_EQ(bodies.size(), 2u);
  for (Rigidbody* b : bodies) {
    b->SetIsKinematic(true);
    b->SetUseGravity(false);
  }
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(head->transform()->position().y, 1.8f);

  for (Rigidbody* b : bodies) {
    b->SetUseGravity(true);
    b->SetIsKinematic(false);
  }
  world.StepSeconds(3.0f);
  EXPECT_LT(hips->transform()->position().y, 0.3f);
  // The head has its own body but also hangs under the moving hips, so its pose must come from its
  // body and not gain the parent's motion on top. The root has no body and stays at zero.
  EXPECT_LT(head->transform()->position().y, 0.3f);
  EXPECT_FLOAT_EQ(root->transform()->position().y, 0.0f);
  // The head is still a child of the hips and its world pose is its body's.
  EXPECT_EQ(head->transform()->parent(), hips->transform());
  EXPECT_NEAR(head->GetComponent<Rigidbody>()->position().y, head->transform()->position().y, 1e-4f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsCollidersStatic) {
  MakeFloor();
  GameObject* ball = MakeBall("Ball", {0.0f, 3.0f, 0.0f});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetEnabled(false);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 3.0f);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  std::array<Collider*, 4> hits{};
  // The query finds the ball where it hangs, so disabling the body removes the motion but keeps
  // the collider in the world.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 3.0f, 0.0f}, 0.1f, hits), 1);

  body->SetEnabled(true);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, CopiesOfATemplateKeepTheirPhysicsSettings) {
  // Three different side lengths would expose swapped axes in the copy.
  GameObject* original = MakeBox("Crate", {0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 2.0f});
  original->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* body = original->AddComponent<Rigidbody>();
  body->SetMass(7.0f);
  body->SetIsKinematic(true);
  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), glm::vec3(3.0f, 1.0f, 2.0f));
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->mass(), 7.0f);
  EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
}

}  // namespace
}  // namespace PhysicsTests
