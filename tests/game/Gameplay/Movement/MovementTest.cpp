/*
 * Checks how an agent is turned towards its velocity and how three kinds of component are
 * displaced. The rotation tests call Rotate on a bare transform without stepping the world, so
 * each call shows its whole effect at once. The mover tests hand Move a character controller, a
 * rigid body or a plain collider, then read back the position or the velocity. Each test declares
 * its World before it creates objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Gameplay/Movement/MoverSimple.h"
#include "game/Gameplay/Movement/RotatorByVelocity.h"

namespace {
using Gameplay::Movement::MoverSimple;
using Gameplay::Movement::RotatorByVelocity;

TEST(RotatorByVelocityTest, TurnsOnlyAboveTheMinimumSpeed) {
  Engine::World world;
  Engine::GameObject* go = Engine::GameObject::Create("Agent");
  Engine::Transform* t = go->transform();
  RotatorByVelocity rotator;
  rotator.rotationDamping = 1.0f;         // the turn covers the speed's fraction of the angle
  rotator.Rotate(t, {0.0f, 0.0f, 0.1f});  // heading +z is yaw -90
  EXPECT_NEAR(t->eulerAngles().y, 0.0f, 1e-4f) << "0.1 exactly is not enough";
  // The turn is the speed over the damping: 0.11 / 1 of the -90 degrees to go is -9.9, which reads
  // back as 350.1.
  rotator.Rotate(t, {0.0f, 0.0f, 0.11f});
  EXPECT_NEAR(t->eulerAngles().y, 360.0f - 0.11f * 90.0f, 1e-3f);
}

// The target yaw is the yaw of the heading plus permanentStartingRotation. Heading -x is 180, and
// with a starting rotation of 90 it becomes 270, the same as -90. Heading +z is -90, which a
// starting rotation of 90 brings back to 0.
TEST(RotatorByVelocityTest, TargetYawFollowsTheHeadingAndTheModelsOwnFacing) {
  struct Case {
    float starting;
    glm::vec3 direction;
    float yaw;  // any multiple of 360 apart counts
  };
  const Case cases[] = {
      {0.0f, {1.0f, 0.0f, 0.0f}, 0.0f},   {0.0f, {0.0f, 0.0f, 1.0f}, -90.0f},   {90.0f, {0.0f, 0.0f, 1.0f}, 0.0f},
      {90.0f, {1.0f, 0.0f, 0.0f}, 90.0f}, {90.0f, {-1.0f, 0.0f, 0.0f}, -90.0f}, {90.0f, {0.0f, 0.0f, -2.0f}, 180.0f},
  };
  Engine::World world;
  // One transform serves all the cases, so each turn starts from the yaw the last one left. That
  // does not matter here: with a damping of 1, a speed of 1 or 2 covers the whole remaining angle
  // in one call.
  Engine::Transform* t = Engine::GameObject::Create("Agent")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "starting " << c.starting << ", direction " << c.direction.x << ", "
                                    << c.direction.z);
    RotatorByVelocity rotator;
    rotator.permanentStartingRotation = c.starting;
    rotator.rotationDamping = 1.0f;
    rotator.Rotate(t, c.direction);
    // Brings the yaw into 0 to 360, as eulerAngles gives it: -90 becomes 270.
    const float expected = std::fmod(std::fmod(c.yaw, 360.0f) + 360.0f, 360.0f);
    const float got = t->eulerAngles().y;
    // Measures the gap around the circle, so that 359.99 against 0 counts as 0.01 and not as
    // 359.99: 359.99 + 180 wraps to 179.99, and less 180 that is -0.01.
    EXPECT_NEAR(std::fmod(std::fabs(got - expected) + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f) << got;
  }
}

TEST(RotatorByVelocityTest, ATurnFacesTheModelAlongTheVelocity) {
  Engine::World world;
  Engine::Transform* t = Engine::GameObject::Create("Agent")->transform();
  RotatorByVelocity rotator;
  rotator.permanentStartingRotation = 90.0f;
  // At the default damping of 5 a unit velocity covers a fifth of what is left, so 0.8 of the
  // angle remains after each call. After 200 calls the remainder is far below the tolerance.
  for (int i = 0; i < 200; ++i) rotator.Rotate(t, glm::normalize(glm::vec3(-1.0f, 0.0f, 1.0f)));
  const glm::vec3 forward = t->forward();
  EXPECT_NEAR(forward.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.7071f, 1e-3f);
}

TEST(RotatorByVelocityTest, TurnsByTheSpeedOverTheDampingTheShorterWayAndLevelsTheAgent) {
  Engine::World world;
  Engine::Transform* t = Engine::GameObject::Create("Agent")->transform();
  RotatorByVelocity rotator;  // damping 5
  // From yaw 350 towards yaw 10 (heading +x rotated by -10): 20 degrees across the seam.
  rotator.permanentStartingRotation = 10.0f;
  // The pitch of 15 and the roll of 5 must be gone after a call that covers only half of the yaw:
  // levelling is not damped.
  t->SetEulerAngles({15.0f, 350.0f, 5.0f});
  rotator.Rotate(t, {2.5f, 0.0f, 0.0f});  // half the damping: half of the way
  const glm::vec3 e = t->eulerAngles();
  EXPECT_NEAR(e.y, 0.0f, 1e-2f) << "350 + 10, not 350 - 170";
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  // And back the other way across it: from 10 towards 350.
  rotator.permanentStartingRotation = -10.0f;
  t->SetEulerAngles({0.0f, 10.0f, 0.0f});
  rotator.Rotate(t, {2.5f, 0.0f, 0.0f});
  const float yaw = t->eulerAngles().y;
  // A yaw just under the seam reads as nearly 360, so values from 180 up are shifted down before
  // the comparison: 359.995 becomes -0.005.
  EXPECT_NEAR(yaw < 180.0f ? yaw : yaw - 360.0f, 0.0f, 1e-2f) << "10 - 10, not 10 + 170";

  // A speed over the damping turns all the way at once.
  rotator.permanentStartingRotation = 10.0f;
  t->SetEulerAngles({0.0f, 200.0f, 0.0f});
  // The fraction 8 / 5 is held at 1. Unclamped, the shorter turn of +170 from 200 would become 272
  // and run past the target yaw of 10.
  rotator.Rotate(t, {8.0f, 0.0f, 0.0f});
  EXPECT_NEAR(t->eulerAngles().y, 10.0f, 1e-2f);
}

TEST(MoverSimpleTest, ACharacterControllerWalksAndIsStoppedByWalls) {
  Engine::World world;
  Engine::GameObject* wall = Engine::GameObject::Create("Wall");
  wall->transform()->SetPosition({3.5f, 1.0f, 0.0f});
  wall->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 4.0f, 4.0f});  // face at x = 3
  Engine::GameObject* go = Engine::GameObject::Create("Walker");
  go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  auto* controller = go->AddComponent<Engine::CharacterController>();
  MoverSimple mover;
  mover.Move(controller, {1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-3f);
  // With the first move this asks for 6 m in all. The capsule's centre has to stop a radius short
  // of the wall's face, and the lower bound of 2 shows that it did walk on after the first metre.
  // No world step is needed, as Move on a controller takes effect at once.
  for (int i = 0; i < 5; ++i) mover.Move(controller, {1.0f, 0.0f, 0.0f});
  EXPECT_LT(go->transform()->position().x, 3.0f - controller->radius() + 1e-3f) << "it does not pass the wall";
  EXPECT_GT(go->transform()->position().x, 2.0f);
}

TEST(MoverSimpleTest, ARigidBodyIsPushedByAForce) {
  Engine::World world;
  Engine::GameObject* go = Engine::GameObject::Create("Ball");
  go->AddComponent<Engine::SphereCollider>();
  auto* body = go->AddComponent<Engine::Rigidbody>();
  body->SetUseGravity(false);
  world.Step(0.02f);
  MoverSimple mover;
  // The push only takes effect in the next Step, so the position is checked before it and the
  // velocity after it. With gravity off, this force alone accounts for the velocity.
  mover.Move(body, {10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f) << "a force, not a displacement";
  world.Step(0.02f);
  // One step of 10 N on 1 kg: 0.2 m/s.
  EXPECT_NEAR(body->velocity().x, 10.0f / body->mass() * 0.02f, 1e-3f);
}

TEST(MoverSimpleTest, AnyOtherComponentHasItsTransformDisplaced) {
  Engine::World world;
  Engine::GameObject* go = Engine::GameObject::Create("Thing");
  go->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  auto* box = go->AddComponent<Engine::BoxCollider>();
  MoverSimple mover;
  // A collider is neither a controller nor a rigid body, so the offset is simply added to the
  // position: (1, 2, 3) becomes (1.5, 1, 5), without collision or a step.
  mover.Move(box, {0.5f, -1.0f, 2.0f});
  const glm::vec3 p = go->transform()->position();
  EXPECT_NEAR(p.x, 1.5f, 1e-6f);
  EXPECT_NEAR(p.y, 1.0f, 1e-6f);
  EXPECT_NEAR(p.z, 5.0f, 1e-6f);
  mover.Move(nullptr, {1.0f, 0.0f, 0.0f});  // nothing to move: no crash
}

}  // namespace
