#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

class TriggerTest : public PhysicsTest {
protected:
  // A 2 m trigger box at the origin and a kinematic ball that the test moves by its transform.
  void SetUp() override {
    zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Record(zone);
    ball = MakeBall("Ball", {-5.0f, 0.0f, 0.0f}, 0.25f);
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Record(ball);
  }
  void MoveBall(float x) {
    ball->transform()->SetPosition({x, 0.0f, 0.0f});
    Frame();
  }
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(TriggerTest, EnterAndExitFireOnceEachOnBothSides) {
  for (float x = -5.0f; x <= 5.0f; x += 0.1f) MoveBall(x);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(TriggerTest, TheOverlapIsExactNotJustBoundingBoxes) {
  // Diagonal to the box corner: the ball's bounds overlap the box's, the shapes do not.
  ball->transform()->SetPosition({1.2f, 1.2f, 0.0f});
  Frames(3);
  EXPECT_TRUE(journal.empty());
  MoveBall(0.9f);
  EXPECT_EQ(Count("Zone enter Ball"), 1);
}

TEST_F(TriggerTest, LeavingByDisableDeactivationOrDestructionSendsNoExit) {
  // Only a real separation is an exit; a collider that stops existing for physics just goes.
  const std::vector<std::pair<const char*, std::function<void(GameObject & zone, GameObject & ball)>>> ways = {
      {"ball collider disabled",
       [](GameObject&, GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"zone collider disabled", [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"ball deactivated", [](GameObject&, GameObject& b) { b.SetActive(false); }},
      {"zone deactivated", [](GameObject& z, GameObject&) { z.SetActive(false); }},
  };
  for (const auto& [what, leave] : ways) {
    SCOPED_TRACE(what);
    DestroyImmediate(zone);  // a fresh pair for each way
    DestroyImmediate(ball);
    SetUp();
    journal.clear();
    MoveBall(0.0f);
    ASSERT_EQ(Count("Zone enter Ball"), 1);
    leave(*zone, *ball);
    Frames(3);
    EXPECT_EQ(Count("Zone exit Ball"), 0);
    EXPECT_EQ(Count("Ball exit Zone"), 0);
  }
}

TEST_F(TriggerTest, ColliderEnabledAgainInsideEntersAgain) {
  MoveBall(0.0f);
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  Frames(2);
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(Count("Zone enter Ball"), 2);
  EXPECT_EQ(Count("Ball enter Zone"), 2);
  MoveBall(5.0f);  // a real exit still reports
  EXPECT_EQ(Count("Zone exit Ball"), 1);
}

TEST_F(TriggerTest, DestroyedColliderIsNeverHandedToACallback) {
  MoveBall(0.0f);
  Destroy(ball);
  Frame();  // destroyed at the end of this frame
  Frames(3);
  // Its exit was recorded, but the handle is empty by dispatch time: nobody gets a dead collider.
  EXPECT_EQ(Count("Zone exit Ball"), 0);
  // The trigger forgot it: a new visitor enters normally.
  GameObject* other = MakeBall("Other", {0.0f, 0.0f, 0.0f}, 0.25f);
  other->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Frame();
  EXPECT_EQ(Count("Zone enter Other"), 1);
}

TEST_F(TriggerTest, CallbackThatDestroysTheOtherSideStopsItsDelivery) {
  zone->GetComponent<ContactRecorder>()->onTriggerEnter = [](Collider& other) { DestroyImmediate(other.gameObject()); };
  MoveBall(0.0f);
  EXPECT_EQ(Count("Zone enter Ball"), 1);
  EXPECT_EQ(Count("Ball enter Zone"), 0);
  Frames(3);
  EXPECT_EQ(Count("Zone exit Ball"), 0);
}

TEST_F(TriggerTest, TwoStaticCollidersReportNothing) {
  // Unity-style rule: one side of a trigger pair must move (a body or a character controller).
  GameObject* post = MakeBox("Post", {0.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
  Record(post);
  Frames(3);
  EXPECT_EQ(Count("Zone enter Post"), 0);
}

TEST_F(TriggerTest, TriggerOnABodyMovesWithItAndTellsTheBodysObject) {
  MakeFloor();
  // A falling body whose child trigger sweeps through a static sensor.
  GameObject* crate = MakeBox("Crate", {5.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
  crate->AddComponent<Rigidbody>();
  Record(crate);
  GameObject* sensorChild = Make("Aura", {5.0f, 5.0f, 0.0f});
  auto* aura = sensorChild->AddComponent<SphereCollider>();
  aura->SetRadius(1.5f);
  aura->SetIsTrigger(true);
  sensorChild->transform()->SetParent(crate->transform());
  GameObject* post = MakeBox("Post", {6.5f, 0.25f, 0.0f}, glm::vec3(0.5f));
  Record(post);
  world.StepSeconds(0.2f);
  EXPECT_EQ(Count("Post enter Aura"), 0);
  world.StepSeconds(2.0f);
  EXPECT_EQ(aura->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  // The aura reached the post only once the crate had fallen; the crate's object heard it too.
  EXPECT_EQ(Count("Post enter Aura"), 1);
  EXPECT_EQ(Count("Crate enter Post"), 1);
  // Its own body and the floor under it: the aura never reports its own body.
  EXPECT_EQ(Count("Crate enter Crate"), 0);
}

// A trigger rides on the nearest body above it and never reports that body's own colliders.
// When that body goes, it rides on the next one up: the collider it overlapped is then its own.
TEST_F(TriggerTest, TriggerWhoseBodyGoesRidesOnTheNextBodyUp) {
  GameObject* cart = MakeBox("Cart", {10.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
  cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* arm = Make("Arm", {10.0f, 0.0f, 0.0f});
  arm->transform()->SetParent(cart->transform());
  auto* armBody = arm->AddComponent<Rigidbody>();
  armBody->SetIsKinematic(true);
  GameObject* sensor = Make("Sensor", {10.5f, 0.0f, 0.0f});
  sensor->transform()->SetParent(arm->transform());
  auto* zoneOfSensor = sensor->AddComponent<SphereCollider>();
  zoneOfSensor->SetRadius(0.5f);
  zoneOfSensor->SetIsTrigger(true);
  Record(sensor);

  Frames(2);
  EXPECT_EQ(zoneOfSensor->attachedRigidbody(), armBody);
  EXPECT_EQ(Count("Sensor enter Cart"), 1) << "the arm's trigger sees the cart: another body";
  armBody->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(zoneOfSensor->attachedRigidbody(), cart->GetComponent<Rigidbody>());
  EXPECT_EQ(Count("Sensor exit Cart"), 1) << "now riding on the cart, the cart is its own";
  armBody->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(Count("Sensor enter Cart"), 2);
}

TEST_F(TriggerTest, EachColliderOfACompoundBodyEntersOnItsOwn) {
  GameObject* root = Make("Cart", {-5.0f, 0.0f, 0.0f});
  Record(root);
  for (float z : {-0.4f, 0.4f}) {
    GameObject* wheel = MakeBox(z < 0 ? "Left" : "Right", {-5.0f, 0.0f, z}, glm::vec3(0.3f));
    wheel->transform()->SetParent(root->transform());
  }
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (float x = -5.0f; x <= 5.0f; x += 0.1f) {
    root->transform()->SetPosition({x, 0.0f, 0.0f});
    Frame();
  }
  EXPECT_EQ(Count("Zone enter Left"), 1);
  EXPECT_EQ(Count("Zone enter Right"), 1);
  EXPECT_EQ(Count("Zone exit Left"), 1);
  EXPECT_EQ(Count("Zone exit Right"), 1);
  // The body's object hears of each of its colliders.
  EXPECT_EQ(Count("Cart enter Zone"), 2);
  EXPECT_EQ(Count("Cart exit Zone"), 2);
}

TEST_F(TriggerTest, LayerThatCollidesWithNothingGetsNoTriggerEventsButAnswersQueries) {
  Physics::SetLayerCollisionMask(17, 0);
  zone->SetLayer(17);
  MoveBall(0.0f);
  Frames(2);
  EXPECT_TRUE(journal.empty());
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 0.1f, hits, 1 << 17), 1);
  EXPECT_EQ(hits[0], zone->GetComponent<BoxCollider>());
}

TEST_F(TriggerTest, SwitchingAColliderToTriggerStopsItPushing) {
  MakeFloor();
  GameObject* falling = MakeBall("Falling", {10.0f, 3.0f, 0.0f});
  GameObject* lid = MakeBox("Lid", {10.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(falling->transform()->position().y, 1.6f, 0.03f);  // resting on the lid
  lid->GetComponent<BoxCollider>()->SetIsTrigger(true);
  world.StepSeconds(1.5f);
  EXPECT_NEAR(falling->transform()->position().y, 0.5f, 0.03f);  // through it, onto the floor
}

enum class Shape { Box, Sphere, Capsule };

Collider* AddShape(GameObject* go, Shape shape, bool trigger) {
  Collider* c = nullptr;
  switch (shape) {
    case Shape::Box:
      c = go->AddComponent<BoxCollider>();
      break;
    case Shape::Sphere:
      c = go->AddComponent<SphereCollider>();
      break;
    case Shape::Capsule:
      c = go->AddComponent<CapsuleCollider>();
      break;
  }
  c->SetIsTrigger(trigger);
  return c;
}

class TriggerShapeTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Shape, Shape>> {};

// Every pairing of shapes goes through the same exact confirmation.
TEST_P(TriggerShapeTest, EntersAndExitsOnce) {
  const auto [triggerShape, visitorShape] = GetParam();
  GameObject* zone = Make("Zone", {0.0f, 0.0f, 0.0f});
  AddShape(zone, triggerShape, true);
  Record(zone);
  GameObject* visitor = Make("Visitor", {-4.0f, 0.0f, 0.0f});
  AddShape(visitor, visitorShape, false);
  visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (float x = -4.0f; x <= 4.0f; x += 0.1f) {
    visitor->transform()->SetPosition({x, 0.0f, 0.0f});
    Frame();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone enter Visitor", "Zone exit Visitor"}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerShapeTest,
                         ::testing::Combine(::testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule),
                                            ::testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule)));

}  // namespace
}  // namespace PhysicsTests
