// Surfaces built from the engine's own colliders and mesh renderers.
#include <string>

#include "NavigationTestSupport.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"

namespace NavigationTests {
namespace {

using Engine::NavMesh;
using Engine::NavMeshCollectGeometry;
using Engine::NavMeshHit;
using Engine::PrimitiveType;

// Passes when the built mesh has a point within `within` metres of p. A point up to 0.2 m inside a
// hole's edge therefore still counts as walkable, so the blocked points below lie deeper than
// that.
bool Walkable(glm::vec3 p, float within = 0.2f) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, within, NavMesh::AllAreas);
}

class NavSourceFromColliders : public NavigationTest {
protected:
  // The base constructor has already created the surface, so the geometry choice is in place
  // before a test calls Build().
  NavSourceFromColliders() { surface->useGeometry = NavMeshCollectGeometry::PhysicsColliders; }
  Engine::GameObject* Object(const std::string& name, glm::vec3 position) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
  }
  // The size goes on the collider and the transform keeps its scale, so position and size are
  // plain world metres.
  Engine::BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
    auto* box = Object(name, position)->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
};

TEST_F(NavSourceFromColliders, BoxFloorWithBoxWallAndRoundColliders) {
  // Centre at -0.5 and 1 m thick puts the top face at y = 0, the height that the checks sample.
  Box("Floor", {10.0f, -0.5f, 10.0f}, {20.0f, 1.0f, 20.0f});
  // Covers x = 0 to 14, leaving the way open only from x = 14 to the floor's edge at 20.
  Box("Wall", {7.0f, 1.0f, 10.0f}, {14.0f, 2.0f, 0.5f});
  Object("Ball", {4.0f, 1.0f, 4.0f})->AddComponent<Engine::SphereCollider>()->SetRadius(1.0f);
  auto* log = Object("Log", {16.0f, 0.5f, 4.0f})->AddComponent<Engine::CapsuleCollider>();
  log->SetRadius(0.5f);
  log->SetHeight(6.0f);
  log->SetDirection(Engine::CapsuleDirection::Z);  // lying along Z, from z = 1 to 7
  // Stands on the floor over x = 3 to 5 and z = 15 to 17, so it would block (4, 16) if triggers
  // were collected.
  Box("Trigger", {4.0f, 1.0f, 16.0f}, {2.0f, 2.0f, 2.0f})->SetIsTrigger(true);
  Build();
  EXPECT_TRUE(Walkable({2.0f, 0.0f, 15.0f}));
  EXPECT_FALSE(Walkable({7.0f, 0.0f, 10.0f}));
  // The straight line is 10 m; by way of the wall's end at x = 14 it is about 20.9 m even with no
  // clearance for the agent.
  EXPECT_GT(PathLength({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f}), 20.0f) << "round the wall";
  EXPECT_FALSE(Walkable({4.0f, 0.0f, 4.0f})) << "under the ball";
  // z = 6 is 2 m from the log's centre, which only a capsule lying along Z reaches.
  EXPECT_FALSE(Walkable({16.0f, 0.0f, 6.0f})) << "under the log's middle";
  EXPECT_TRUE(Walkable({16.0f, 0.0f, 8.5f})) << "past the log's end";
  EXPECT_TRUE(Walkable({4.0f, 0.0f, 16.0f})) << "a trigger is not a wall";
}

TEST_F(NavSourceFromColliders, RenderersAreIgnoredWhenCollectingColliders) {
  Box("Floor", {10.0f, -0.5f, 10.0f}, {20.0f, 1.0f, 20.0f});
  // Has a renderer but no collider, so the ground beneath it must stay whole.
  Object("Crate", {10.0f, 1.0f, 10.0f})->AddComponent<Engine::MeshRenderer>()->primitive = PrimitiveType::Cube;
  Build();
  EXPECT_TRUE(Walkable({10.0f, 0.0f, 10.0f}));
}

// Each primitive stands on a plane floor and takes the ground under it away.
struct PrimitiveCase {
  PrimitiveType primitive;
  const char* name;
  glm::vec3 scale;
};
// GoogleTest finds this by argument-dependent lookup and shows the name in place of the struct's
// raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << c.name;
}

class NavSourceFromRenderers : public NavigationTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(NavSourceFromRenderers, PrimitiveBlocksTheGroundUnderIt) {
  const PrimitiveCase& c = GetParam();
  surface->useGeometry = NavMeshCollectGeometry::RenderMeshes;
  Engine::GameObject* floor = Engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({10.0f, 0.0f, 10.0f});
  floor->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});  // the 10 m plane made 20 m
  floor->AddComponent<Engine::MeshRenderer>()->primitive = PrimitiveType::Plane;
  Engine::GameObject* prop = Engine::GameObject::Create(c.name);
  prop->transform()->SetPosition({10.0f, 0.5f * c.scale.y, 10.0f});
  prop->transform()->SetLocalScale(c.scale);
  prop->AddComponent<Engine::MeshRenderer>()->primitive = c.primitive;
  // The lift above suits shapes centred on their origin; at scale 3 it would leave the cone
  // hanging 1.5 m up.
  if (c.primitive == PrimitiveType::Cone)
    prop->transform()->SetPosition({10.0f, 0.0f, 10.0f});  // its base is its origin
  Build();
  // These two points show that the floor was collected; on an empty mesh the blocked check below
  // would pass by itself.
  EXPECT_TRUE(Walkable({3.0f, 0.0f, 3.0f}));
  EXPECT_TRUE(Walkable({17.0f, 0.0f, 17.0f}));
  EXPECT_FALSE(Walkable({10.0f, 0.0f, 10.0f})) << "under the " << c.name;
  // For a scale of 2 this is x = 12, for the cone's 3 it is 12.5.
  EXPECT_TRUE(Walkable({10.0f + 0.5f * c.scale.x + 1.0f, 0.0f, 10.0f})) << "a metre past its side";
}

INSTANTIATE_TEST_SUITE_P(NavMeshSurface, NavSourceFromRenderers,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {2.0f, 2.0f, 2.0f}},
                                           PrimitiveCase{PrimitiveType::Sphere, "Sphere", {2.0f, 2.0f, 2.0f}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {2.0f, 1.0f, 2.0f}},
                                           PrimitiveCase{PrimitiveType::Capsule, "Capsule", {2.0f, 1.0f, 2.0f}},
                                           PrimitiveCase{PrimitiveType::Cone, "Cone", {3.0f, 3.0f, 3.0f}}));

}  // namespace
}  // namespace NavigationTests
