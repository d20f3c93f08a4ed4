/*
 * Checks what overlap and ray queries return: which colliders, in what order, and with what hit
 * data. The QueryTest cases share four colliders on the x axis and compare comma-joined names, so
 * the order of results is tested along with the set. Other tests build their own scene: a large
 * random one is checked against a brute-force search, and mesh colliders are measured, probed just
 * inside and just outside their surface, and used as a floor. Colliders moved after a step are
 * seen by queries only after the next step or an explicit sync.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {
using namespace Engine;

constexpr int kLayerEnemy = 8;
constexpr int kLayerSearching = 17;

// Along the x axis, attached in this order: A (sphere r 0.5 at 0, layer 0), B (1 m box at 2,
// layer 8), C (trigger sphere r 0.5 at -2, layer 17), D (sphere r 0.5 at 10, layer 0).
class QueryTest : public PhysicsTest {
protected:
  // The order of these calls matters: overlap results come back in attach order, so swapping two
  // lines would break expected strings such as "A,B,C".
  void SetUp() override {
    Make("A", {0.0f, 0.0f, 0.0f})->AddComponent<SphereCollider>();
    MakeBox("B", {2.0f, 0.0f, 0.0f}, glm::vec3(1.0f), kLayerEnemy);
    auto* c = Make("C", {-2.0f, 0.0f, 0.0f}, kLayerSearching)->AddComponent<SphereCollider>();
    c->SetIsTrigger(true);
    Make("D", {10.0f, 0.0f, 0.0f})->AddComponent<SphereCollider>();
  }
  // Looks the object up by name in the current world's active scene, so SetUp must have run and
  // the name must stay "A".
  static GameObject* gameObjectA() { return World::Current()->activeScene()->Find("A"); }
  // Reads only the first count entries, since the rest of a buffer may be null. A count of 0 gives
  // an empty string, which is how the cases expect no hits.
  static std::string Names(std::span<Collider*> hits, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + hits[static_cast<std::size_t>(i)]->gameObject()->name();
    return out;
  }
  static std::string Names(std::span<RaycastHit> hits, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
      out += (i ? "," : "") + hits[static_cast<std::size_t>(i)].collider->gameObject()->name();
    return out;
  }
};

// One row of the overlap table. The mask has one bit per layer, so 1 means layer 0 only; capacity
// is the length of the span handed to the query and must not exceed the test's buffer of 8.
struct OverlapCase {
  const char* name;
  glm::vec3 center;
  float radius;
  int mask;
  QueryTriggerInteraction triggers;
  int capacity;
  const char* expected;
};

class OverlapSphereTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereTest, RespectsMaskTriggersAndCapacity) {
  const OverlapCase& c = GetParam();
  std::array<Collider*, 8> buffer{};
  buffer.fill(nullptr);
  // The span covers only capacity entries of the larger buffer, so the entries behind it stay null
  // unless the query writes too far.
  const int count = Physics::OverlapSphereNonAlloc(
      c.center, c.radius, std::span(buffer.data(), static_cast<std::size_t>(c.capacity)), c.mask, c.triggers);
  EXPECT_EQ(Names(buffer, count), c.expected);
  // Nothing is written past the count.
  for (std::size_t i = static_cast<std::size_t>(count); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereTest,
    ::testing::Values(
        OverlapCase{
            "AllInAttachOrder", {0, 0, 0}, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 8, "A,B,C"},
        OverlapCase{"DefaultLayerOnly", {0, 0, 0}, 3.0f, 1, QueryTriggerInteraction::UseGlobal, 8, "A"},
        OverlapCase{
            "SearchingLayerOnly", {0, 0, 0}, 3.0f, 1 << kLayerSearching, QueryTriggerInteraction::UseGlobal, 8, "C"},
        OverlapCase{"TwoLayers",
                    {0, 0, 0},
                    3.0f,
                    (1 << kLayerEnemy) | (1 << kLayerSearching),
                    QueryTriggerInteraction::UseGlobal,
                    8,
                    "B,C"},
        OverlapCase{"IgnoreTriggers", {0, 0, 0}, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, 8, "A,B"},
        OverlapCase{
            "CapacityKeepsOldest", {0, 0, 0}, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 2, "A,B"},
        OverlapCase{"CapacityOne", {0, 0, 0}, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 1, "A"},
        OverlapCase{
            "TouchingCounts", {1.0f, 0, 0}, 0.5f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 8, "A,B"},
        // 1 cm short of the sphere and of the box face: near is not touching.
        OverlapCase{
            "NearIsNotTouching", {1.0f, 0, 0}, 0.49f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 8, ""},
        OverlapCase{
            "NothingThere", {5.0f, 5.0f, 5.0f}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, GlobalSettingDecidesWhetherQueriesSeeTriggers) {
  std::array<Collider*, 8> hits{};
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(hits, Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, hits)), "A,B");
  // An explicit Collide overrides the global setting, so the trigger C is back although queries
  // ignore triggers by default at this point.
  EXPECT_EQ(Names(hits, Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, hits, Physics::kAllLayers,
                                                       QueryTriggerInteraction::Collide)),
            "A,B,C");
}

TEST_F(QueryTest, OrientedBoxOverlap) {
  std::array<Collider*, 8> hits{};
  // A long thin box along x misses C and A when lifted; turned 45 degrees about z it reaches A.
  const glm::vec3 half(3.0f, 0.1f, 0.1f);
  // At y = 1.5 the box spans 1.4 to 1.6, clear of the shapes below, whose tops are at 0.5.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0.0f, 1.5f, 0.0f}, half, hits), 0);
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  // Its long axis now runs along y = x from about (3.6, 3.6) to (-0.6, -0.6), through A's centre.
  // B's nearest corner (1.5, 0.5) is about 0.7 from that line, more than the half thickness of
  // 0.1, and C lies beyond the lower end.
  EXPECT_EQ(Names(hits, Physics::OverlapBoxNonAlloc({1.5f, 1.5f, 0.0f}, half, hits, turned)), "A");
}

TEST_F(QueryTest, EachColliderOnceEvenWithManyContactPoints) {
  // Box against box gives several contact points; a body's two colliders are two results.
  std::array<Collider*, 8> hits{};
  // The query box is B's own shape grown by 0.1 on each side, so the two overlap deeply, yet B
  // must be listed once.
  EXPECT_EQ(Names(hits, Physics::OverlapBoxNonAlloc({2.0f, 0.0f, 0.0f}, glm::vec3(0.6f), hits)), "B");
  GameObject* body = Make("Body", {0.0f, 5.0f, 0.0f});
  for (float x : {-0.3f, 0.3f}) {
    GameObject* part = MakeBox("Part", {x, 5.0f, 0.0f}, glm::vec3(0.5f));
    // The parts become children before the Rigidbody is added to their parent, and both must then
    // report that body as their attachedRigidbody.
    part->transform()->SetParent(body->transform());
  }
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 5.0f, 0.0f}, 1.0f, hits), 2);
  EXPECT_NE(hits[0], hits[1]);
  EXPECT_EQ(hits[0]->attachedRigidbody(), rb);
}

// One row of the ray table. The expected names run along the ray from its start and not in attach
// order.
struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  int capacity;
  const char* expected;
};

class RaycastTableTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTableTest, NearestFirstWithinMaskDistanceAndCapacity) {
  const RayCase& c = GetParam();
  std::array<RaycastHit, 8> buffer{};
  // The ray starts at x = -10 and points along +x, so a surface at x is hit at distance x + 10.
  const int count = Physics::RaycastNonAlloc({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                             std::span(buffer.data(), static_cast<std::size_t>(c.capacity)),
                                             c.maxDistance, c.mask, c.triggers);
  EXPECT_EQ(Names(buffer, count), c.expected);
  // Equal distances are allowed; only a farther hit placed before a nearer one fails.
  for (int i = 1; i < count; ++i)
    EXPECT_LE(buffer[static_cast<std::size_t>(i - 1)].distance, buffer[static_cast<std::size_t>(i)].distance);
}

// The distances are 7.5 for C, 9.5 for A, 11.5 for B and 19.5 for D. A limit of 19 therefore drops
// only D, and a limit of 7 ends before C. With room for two hits the nearest two, C and A, are
// kept, even though C was attached after B.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTableTest,
    ::testing::Values(
        RayCase{"Everything", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100.0f, 8, "C,A,B,D"},
        RayCase{"IgnoreTriggers", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, 100.0f, 8, "A,B,D"},
        RayCase{"Capacity", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100.0f, 2, "C,A"},
        RayCase{"LayerMask", 1 << kLayerEnemy, QueryTriggerInteraction::UseGlobal, 100.0f, 8, "B"},
        RayCase{"MaxDistance", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 19.0f, 8, "C,A,B"},
        RayCase{"Unbounded", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal,
                std::numeric_limits<float>::infinity(), 8, "C,A,B,D"},
        RayCase{"ShortOfEverything", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 7.0f, 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastHitDescribesTheSurface) {
  RaycastHit hit;
  // The direction has length 2 on purpose: the distance must come back in world units, 9.5, and
  // not as the 4.75 multiples of the vector. Ignoring triggers lets the ray pass C and reach A.
  ASSERT_TRUE(Physics::Raycast({-10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, hit, 100.0f, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "A");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit.transform, hit.collider->transform());
  // A has no Rigidbody, so the body is null and the transform is the collider's own.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_TRUE(Physics::Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(Physics::Raycast({-10.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
  // The Ignore Raycast layer is left out unless asked for.
  Make("Hidden", {-5.0f, 0.0f, 0.0f}, Physics::kIgnoreRaycastLayer)->AddComponent<SphereCollider>();
  // Hidden would be hit first, at distance 4.5, but the default mask leaves its layer out, so the
  // ray goes on to C at 7.5. The call with kAllLayers below finds Hidden.
  ASSERT_TRUE(Physics::Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "C");
  ASSERT_TRUE(Physics::Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Hidden");
}

TEST_F(QueryTest, RayOnACompoundBodyReportsTheChildAndTheBodysTransform) {
  GameObject* body = Make("Body", {0.0f, 5.0f, 0.0f});
  GameObject* part = MakeBox("Part", {1.0f, 5.0f, 0.0f}, glm::vec3(0.5f));
  part->transform()->SetParent(body->transform());
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  RaycastHit hit;
  // Falls on the part at x = 1, whose top face is at 5 + 0.25 = 5.25. The collider names the child
  // that was hit, while rigidbody and transform name the body that carries it.
  ASSERT_TRUE(Physics::Raycast({1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider, part->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, body->transform());
  EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
}

TEST_F(QueryTest, QueriesSeeMovedStaticCollidersAfterTheStepOrASync) {
  GameObject* a = gameObjectA();
  // One step first, so that the move below changes a collider the physics has already placed.
  Frame();
  a->transform()->SetPosition({0.0f, 20.0f, 0.0f});
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 20.0f, 0.0f}, 0.1f, hits), 0);  // not yet synced
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 20.0f, 0.0f}, 0.1f, hits), 1);
  a->transform()->SetPosition({0.0f, 30.0f, 0.0f});
  // This second move gets no explicit sync: the step alone must bring the collider up to date.
  Frame();
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 30.0f, 0.0f}, 0.1f, hits), 1);
}

TEST_F(QueryTest, ScaleAndLayerChangesAreFollowed) {
  GameObject* a = gameObjectA();
  std::array<Collider*, 4> hits{};
  // The probe's nearest point is 1.5 - 0.1 = 1.4 from A's centre, outside radius 0.5 but inside
  // the scaled radius of 2.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 1.5f}, 0.1f, hits), 0);
  a->transform()->SetLocalScale(glm::vec3(4.0f));  // radius 0.5 becomes 2
  a->SetLayer(kLayerEnemy);
  Frame();
  // The mask admits only the new layer, so a hit proves that both the scale and the layer were
  // followed. B is on this layer too, but lies well out of reach of the probe.
  EXPECT_EQ(Names(hits, Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 1.5f}, 0.1f, hits, 1 << kLayerEnemy)), "A");
}

// Overlap queries against a brute force over every collider, in a scene that has what the query
// index must follow: spheres packed near the origin and scattered kilometres away, boxes far larger
// than the index's cells, bodies falling through it, colliders destroyed and others moved after.
TEST_F(PhysicsTest, OverlapSphereFindsWhatABruteForceFindsWhereverThingsAre) {
  // A fixed seed repeats the sequence of random values, so a failing query can be reproduced.
  // Adding or removing a draw changes the values that follow it.
  Random random(5);
  // The test's own record of each shape, from which the brute force works without asking the
  // colliders. A radius of 0 marks a box.
  struct Thing {
    GameObject* go;
    float radius;      // spheres
    glm::vec3 half{};  // boxes (axis-aligned), when radius is 0
  };
  std::vector<Thing> things;
  auto spread = [&](int count, float range, float height) {
    for (int i = 0; i < count; ++i) {
      const glm::vec3 p(random.Range(-range, range), random.Range(-height, height), random.Range(-range, range));
      const float r = random.Range(0.1f, 3.0f);
      GameObject* go = Make("S", p);
      go->AddComponent<SphereCollider>()->SetRadius(r);
      if (i % 5 == 0) go->AddComponent<Rigidbody>();  // falls through the others (no floor)
      things.push_back({go, r});
    }
  };
  spread(300, 30.0f, 5.0f);    // a crowd near the origin
  spread(60, 3000.0f, 50.0f);  // far outside any grid window
  // These are half sizes, while MakeBox takes full ones, hence the factor 2: the boxes measure 80
  // x 1 x 80 and 1 x 20 x 600.
  for (const glm::vec3& half : {glm::vec3(40.0f, 0.5f, 40.0f), glm::vec3(0.5f, 10.0f, 300.0f)}) {
    GameObject* go = MakeBox("B", {random.Range(-20.0f, 20.0f), 0.0f, random.Range(-20.0f, 20.0f)}, 2.0f * half);
    things.push_back({go, 0.0f, half});
  }
  // 0.4 s of simulation, enough for the bodies to move away from where they were first indexed.
  Frames(20);
  // Some leave (their index entries give their places to others), some jump elsewhere.
  for (std::size_t i = 3; i < things.size(); i += 7) DestroyImmediate(things[i].go);
  std::vector<Thing> left;
  // Repeats the same index rule instead of testing the objects, because the pointers of destroyed
  // ones must not be used. 310 things stay.
  for (std::size_t i = 0; i < things.size(); ++i)
    if (i < 3 || (i - 3) % 7 != 0) left.push_back(things[i]);
  // Only things without a Rigidbody are moved by hand, so this covers static colliders that jump,
  // apart from the bodies that move by falling.
  for (std::size_t i = 1; i < left.size(); i += 11)
    if (!left[i].go->GetComponent<Rigidbody>())
      left[i].go->transform()->SetPosition({random.Range(-40.0f, 40.0f), 0.0f, random.Range(-40.0f, 40.0f)});
  // Steps again so that queries see the jumps made through the transforms.
  Frames(5);

  // Larger than the 310 things left, so capacity never cuts a result short and the two lists can
  // be compared in full.
  std::array<Collider*, 512> hits{};
  int found = 0;
  for (int q = 0; q < 400; ++q) {
    // Every fourth query roams the far region with a radius of up to 300, since small probes would
    // seldom meet anything there. The others stay near the crowd.
    const float range = q % 4 == 0 ? 3000.0f : 40.0f;
    const glm::vec3 c(random.Range(-range, range), random.Range(-6.0f, 6.0f), random.Range(-range, range));
    const float radius = random.Range(0.5f, q % 4 == 0 ? 300.0f : 8.0f);
    std::vector<std::string> expected;
    for (const Thing& t : left) {
      const glm::vec3 p = t.go->transform()->position();
      // Spheres overlap when their centres are no farther apart than the sum of the radii. For a
      // box, clamping c to its extent gives the nearest point: with p = 0, half = 1 and c = (3, 0,
      // 0) that is (1, 0, 0), so a radius of 2 just touches.
      const bool in = t.radius > 0.0f ? glm::distance(p, c) <= t.radius + radius
                                      : glm::length(c - glm::clamp(c, p - t.half, p + t.half)) <= radius;
      if (in) expected.push_back(std::to_string(t.go->GetInstanceID()));
    }
    const int count = Physics::OverlapSphereNonAlloc(c, radius, hits);
    std::vector<std::string> got;
    for (int i = 0; i < count; ++i)
      got.push_back(std::to_string(hits[static_cast<std::size_t>(i)]->gameObject()->GetInstanceID()));
    // The order of results is not under test here, so both sides are sorted. They are ID strings
    // and sort as text, which is enough as long as both use the same order.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "query " << q << " at " << c.x << "," << c.y << "," << c.z << " r " << radius;
    found += count;
  }
  // Guards against agreement on nothing: 400 queries must average more than one hit each.
  EXPECT_GT(found, 400);  // the queries do meet things, near and far
}

struct MeshCase {
  PrimitiveType primitive;
  glm::vec3 scale;
  glm::vec3 expectedExtents;
};

class MeshColliderTest : public PhysicsTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshColliderTest, TakesTheShapeOfTheRenderersPrimitive) {
  GameObject* go = Make("Mesh", {0.0f, 0.0f, 0.0f});
  go->transform()->SetLocalScale(GetParam().scale);
  // The primitive is set before the MeshCollider is added, and the bounds are read without a step,
  // so the shape must be ready as soon as the component is attached.
  go->AddComponent<MeshRenderer>()->primitive = GetParam().primitive;
  auto* collider = go->AddComponent<MeshCollider>();
  const Bounds b = collider->bounds();
  // Extents are half sizes in world units. The tolerance is just below the plane's half thickness
  // of 0.05, so a plane with no thickness at all would fail.
  EXPECT_NEAR(b.extents.x, GetParam().expectedExtents.x, 0.045f);
  EXPECT_NEAR(b.extents.y, GetParam().expectedExtents.y, 0.045f);
  EXPECT_NEAR(b.extents.z, GetParam().expectedExtents.z, 0.045f);
}

// The extents include the scale: a cylinder is 2 m tall, so a y scale of 2 gives a half height of
// 2, and a cube scaled by 2 along x gives 1.
INSTANTIATE_TEST_SUITE_P(Primitives, MeshColliderTest,
                         ::testing::Values(MeshCase{PrimitiveType::Cube, {2, 1, 1}, {1.0f, 0.5f, 0.5f}},
                                           MeshCase{PrimitiveType::Sphere, {2, 2, 2}, {1.0f, 1.0f, 1.0f}},
                                           MeshCase{PrimitiveType::Capsule, {1, 1, 1}, {0.5f, 1.0f, 0.5f}},
                                           MeshCase{PrimitiveType::Cylinder, {1, 2, 1}, {0.5f, 2.0f, 0.5f}},
                                           MeshCase{PrimitiveType::Plane, {1, 1, 1}, {5.0f, 0.05f, 5.0f}}));

// One probe near a primitive at the origin. boxQuery picks the box overlap instead of the sphere,
// and hits says whether the probe must touch.
struct FallbackCase {
  PrimitiveType primitive;
  bool boxQuery;
  glm::vec3 center;
  bool hits;
};

class QueryShapeTest : public PhysicsTest, public ::testing::WithParamInterface<FallbackCase> {};

// Pairs without a closed-form test go through Bullet; both paths must agree on near misses.
TEST_P(QueryShapeTest, ExactAgainstEveryPrimitive) {
  const FallbackCase& c = GetParam();
  GameObject* go = Make("Target", {0.0f, 0.0f, 0.0f});
  go->AddComponent<MeshRenderer>()->primitive = c.primitive;
  go->AddComponent<MeshCollider>();
  std::array<Collider*, 4> hits{};
  // Both probes reach 0.2 from their centre. Beside a capsule or cylinder of radius 0.5 the limit
  // is 0.7, so 0.65 hits and 0.75 misses. Above the cylinder's top at 1 the limit is 1.2, between
  // 1.15 and 1.25.
  const int count = c.boxQuery ? Physics::OverlapBoxNonAlloc(c.center, glm::vec3(0.2f), hits)
                               : Physics::OverlapSphereNonAlloc(c.center, 0.2f, hits);
  EXPECT_EQ(count, c.hits ? 1 : 0);
}

// Capsule and cylinder: 1 m wide, 2 m tall; cone: 1 m wide at y = 0, tip at y = 1.
INSTANTIATE_TEST_SUITE_P(Shapes, QueryShapeTest,
                         ::testing::Values(FallbackCase{PrimitiveType::Capsule, false, {0.65f, 0.0f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Capsule, false, {0.75f, 0.0f, 0.0f}, false},
                                           FallbackCase{PrimitiveType::Capsule, true, {0.65f, 0.0f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Capsule, true, {0.75f, 0.0f, 0.0f}, false},
                                           FallbackCase{PrimitiveType::Cylinder, false, {0.0f, 1.15f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Cylinder, false, {0.0f, 1.25f, 0.0f}, false},
                                           FallbackCase{PrimitiveType::Cylinder, true, {0.65f, 0.0f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Cylinder, true, {0.75f, 0.0f, 0.0f}, false},
                                           FallbackCase{PrimitiveType::Cone, false, {0.0f, 1.15f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Cone, false, {0.0f, 1.35f, 0.0f}, false},
                                           FallbackCase{PrimitiveType::Cone, true, {0.0f, 0.3f, 0.0f}, true},
                                           FallbackCase{PrimitiveType::Cone, true, {0.8f, 0.9f, 0.0f}, false}));

TEST_F(PhysicsTest, PlaneMeshColliderIsAFloor) {
  GameObject* ground = Make("Ground", {0.0f, 0.0f, 0.0f});
  ground->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Plane;
  ground->AddComponent<MeshCollider>();
  GameObject* ball = MakeBall("Ball", {1.0f, 2.0f, 1.0f}, 0.25f);
  world.StepSeconds(2.0f);
  // The centre must rest one radius above y = 0, within 2 cm. The plane's thickness therefore has
  // to lie below the object's origin: a surface 5 cm higher would leave the ball at 0.30.
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace PhysicsTests
