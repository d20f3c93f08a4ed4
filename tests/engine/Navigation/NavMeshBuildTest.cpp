// Building surfaces and querying them: what ends up walkable, what the queries snap to, and how
// the surface chooses its geometry.
#include <cmath>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Navigation/NavMeshData.h"

namespace NavigationTests {
namespace {

using Engine::NavMesh;
using Engine::NavMeshHit;

// 20 m x 20 m of 5 m tiles with a 2 m high wall along z = 10 from x = 0 to x = 14, leaving a
// 6 m gap at the +X end.
class NavMeshWalledFloor : public NavigationTest {
protected:
  void SetUp() override {
    AddFloor(4, 4, 5.0f);
    AddBox("Wall", {7.0f, 1.0f, 10.0f}, {14.0f, 2.0f, 0.5f});
  }
};

TEST_F(NavMeshWalledFloor, BuildCoversTheFloorInSeveralTilesAndLeavesTheWallOut) {
  Build();
  const Engine::NavMeshBuildReport& report = surface->lastBuild();
  EXPECT_GE(report.tileCount, 4) << "20 m at 12 m per tile is a 2 x 2 grid at least";
  EXPECT_GT(report.polyCount, 0);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  // Nothing walkable on or right beside the wall: it is 0.5 m thick and the mesh keeps 0.5 m away.
  EXPECT_FALSE(NavMesh::SamplePosition({7.0f, 0.0f, 10.0f}, hit, 0.6f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({7.0f, 2.0f, 10.0f}, hit, 0.6f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({7.0f, 0.0f, 11.2f}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavMeshWalledFloor, SamplePositionSnapsDownToTheFloorAndFailsFarAway) {
  Build();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({4.0f, 1.0f, 6.0f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.position.z, 6.0f, 1e-3f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.2f);
  EXPECT_EQ(hit.mask, 1 << Engine::kNavMeshWalkableArea);

  EXPECT_FALSE(NavMesh::SamplePosition({4.0f, 1.0f, 6.0f}, hit, 0.5f, NavMesh::AllAreas)) << "1 m above, 0.5 m allowed";
  EXPECT_FALSE(NavMesh::SamplePosition({60.0f, 0.0f, 60.0f}, hit, 5.0f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_TRUE(std::isinf(hit.distance));
  // Off the floor's edge by 1 m: the nearest mesh point is on the edge, about 1.5 m away.
  ASSERT_TRUE(NavMesh::SamplePosition({21.0f, 0.0f, 5.0f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_LT(hit.position.x, 20.0f);
}

TEST_F(NavMeshWalledFloor, PathGoesRoundTheWallEnd) {
  Build();
  Engine::NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), Engine::NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners().size(), 3u);
  EXPECT_NEAR(path.corners().front().x, 5.0f, 1e-3f);
  EXPECT_NEAR(path.corners().back().z, 15.0f, 1e-3f);
  // Round the end at x = 14 (plus clearance): about 2 * sqrt(9.5^2 + 5^2) = 21.5 m.
  EXPECT_GT(path.length(), 20.0f);
  EXPECT_LT(path.length(), 24.0f);
  // Every leg crosses z = 10 only past the wall's end.
  for (std::size_t i = 1; i < path.corners().size(); ++i) {
    const glm::vec3 a = path.corners()[i - 1], b = path.corners()[i];
    if ((a.z - 10.0f) * (b.z - 10.0f) < 0.0f) {
      const float x = a.x + (b.x - a.x) * (10.0f - a.z) / (b.z - a.z);
      EXPECT_GT(x, 14.4f) << "leg " << i << " crosses the wall";
    }
  }
}

TEST_F(NavMeshWalledFloor, PathToAnIslandIsPartial) {
  AddBox("Island", {40.0f, -0.1f, 5.0f}, {6.0f, 0.2f, 6.0f});
  Build();
  Engine::NavMeshPathStatus status;
  const float length = PathLength({5.0f, 0.0f, 5.0f}, {40.0f, 0.0f, 5.0f}, &status);
  EXPECT_EQ(status, Engine::NavMeshPathStatus::PathPartial);
  EXPECT_GT(length, 10.0f) << "it leads to the floor's nearest edge";
  Engine::NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({5.0f, 0.0f, 5.0f}, {80.0f, 0.0f, 5.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), Engine::NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(path.length(), 0.0f);
}

TEST_F(NavMeshWalledFloor, RemoveDataTakesTheMeshAway) {
  Build();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.5f, NavMesh::AllAreas));
  surface->RemoveData();
  EXPECT_FALSE(surface->hasData());
  EXPECT_FALSE(NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.5f, NavMesh::AllAreas));
  // Disabling a surface hides its mesh until it is enabled again.
  Build();
  surface->SetEnabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.5f, NavMesh::AllAreas));
  surface->SetEnabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(NavMeshWalledFloor, ParallelBuildMatchesOneThread) {
  surface->settings.buildThreads = 1;
  Build();
  const int single = surface->lastBuild().polyCount;
  const float singlePath = PathLength({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f});
  surface->settings.buildThreads = 4;
  Build();
  EXPECT_EQ(surface->lastBuild().threads, 4);
  EXPECT_EQ(surface->lastBuild().polyCount, single);
  EXPECT_FLOAT_EQ(PathLength({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f}), singlePath);
}

class NavMeshSolidGeometry : public NavigationTest {};

// Boxes are filled as solids: the floor under a tall box is not walkable even though the box is
// hollow to a surface rasteriser, and its top is walkable.
TEST_F(NavMeshSolidGeometry, NothingWalkableInsideATallBox) {
  AddFloor(2, 2, 10.0f);
  AddBox("Block", {10.0f, 2.0f, 10.0f}, {6.0f, 4.0f, 6.0f});
  Build();
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({10.0f, 0.0f, 10.0f}, hit, 1.0f, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::SamplePosition({10.0f, 4.0f, 10.0f}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 4.0f, 0.2f);
}

// A wall thinner than a cell still blocks: the straight line through it is not taken.
TEST_F(NavMeshSolidGeometry, WallThinnerThanACellBlocks) {
  AddFloor(2, 2, 10.0f);
  AddBox("Sheet", {7.0f, 1.0f, 10.0f}, {14.0f, 2.0f, 0.05f});
  Build();
  EXPECT_GT(PathLength({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f}), 18.0f);
}

TEST_F(NavMeshSolidGeometry, RotatedAndScaledBoxesCountInWorldSpace) {
  AddFloor(2, 2, 10.0f);
  Engine::GameObject* wall = AddBox("Wall", {10.0f, 1.0f, 10.0f}, {1.0f, 1.0f, 1.0f});
  wall->transform()->SetLocalScale({0.5f, 2.0f, 16.0f});   // 16 m long along local Z...
  wall->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // ...turned to run along X
  Build();
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({4.0f, 0.0f, 10.0f}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({10.0f, 0.0f, 4.0f}, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_GT(PathLength({10.0f, 0.0f, 6.0f}, {10.0f, 0.0f, 14.0f}), 16.0f);
}

TEST_F(NavMeshSolidGeometry, SlopesSteeperThanTheLimitAreNotWalkable) {
  AddFloor(3, 1, 10.0f);
  // Two ramps on the floor, 10 m long, tilted by 20 and 60 degrees about Z.
  for (float degrees : {20.0f, 60.0f}) {
    Engine::GameObject* ramp = AddBox("Ramp", {degrees < 30.0f ? 8.0f : 22.0f, 1.0f, 5.0f}, {10.0f, 0.2f, 4.0f});
    ramp->transform()->SetEulerAngles({0.0f, 0.0f, degrees});
  }
  Build();
  NavMeshHit hit;
  // Sample just above each ramp's middle, where its surface is about 1.1 m up.
  EXPECT_TRUE(NavMesh::SamplePosition({8.0f, 1.2f, 5.0f}, hit, 0.4f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({22.0f, 1.2f, 5.0f}, hit, 0.4f, NavMesh::AllAreas));
}

// Which objects a surface collects.
struct CollectCase {
  const char* name;
  Engine::CollectObjects collect;
  int layerMask;
  bool outsideSubtreeFound;  // the floor tile that is not under the surface
  bool otherLayerFound;      // the floor tile on layer 8
};
void PrintTo(const CollectCase& c, std::ostream* os) {
  *os << c.name;
}

class NavMeshCollection : public NavigationTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(NavMeshCollection, ChoosesObjectsBySubtreeAndLayer) {
  const CollectCase& c = GetParam();
  AddBox("Under", {5.0f, -0.1f, 5.0f}, {10.0f, 0.2f, 10.0f});
  Engine::GameObject* outside = Engine::GameObject::Create("Outside");
  outside->transform()->SetPosition({25.0f, -0.1f, 5.0f});
  outside->AddComponent<Engine::NavMeshGeometrySource>()->size = {10.0f, 0.2f, 10.0f};
  AddBox("OtherLayer", {45.0f, -0.1f, 5.0f}, {10.0f, 0.2f, 10.0f})->SetLayer(8);
  surface->collectObjects = c.collect;
  surface->layerMask = c.layerMask;
  Build();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_EQ(NavMesh::SamplePosition({25.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas), c.outsideSubtreeFound);
  EXPECT_EQ(NavMesh::SamplePosition({45.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas), c.otherLayerFound);
}

INSTANTIATE_TEST_SUITE_P(
    NavMeshSurface, NavMeshCollection,
    ::testing::Values(CollectCase{"AllLayersEverywhere", Engine::CollectObjects::All, -1, true, true},
                      CollectCase{"ChildrenOnly", Engine::CollectObjects::Children, -1, false, true},
                      CollectCase{"Layer8Excluded", Engine::CollectObjects::All, ~(1 << 8), true, false},
                      CollectCase{"ChildrenWithoutLayer8", Engine::CollectObjects::Children, ~(1 << 8), false, false}));

TEST_F(NavigationTest, InactiveDisabledAgentAndObstacleObjectsAreLeftOut) {
  AddBox("Floor", {10.0f, -0.1f, 10.0f}, {20.0f, 0.2f, 20.0f});
  AddBox("Inactive", {5.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f})->SetActive(false);
  Engine::GameObject* disabled = AddBox("Disabled", {15.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  disabled->GetComponent<Engine::NavMeshGeometrySource>()->SetEnabled(false);
  AddBox("Agent", {5.0f, 1.0f, 15.0f}, {2.0f, 2.0f, 2.0f})->AddComponent<Engine::NavMeshAgent>();
  AddBox("Obstacle", {15.0f, 1.0f, 15.0f}, {2.0f, 2.0f, 2.0f})->AddComponent<Engine::NavMeshObstacle>();
  Build();
  NavMeshHit hit;
  for (glm::vec3 p : {glm::vec3(5, 0, 5), glm::vec3(15, 0, 5), glm::vec3(5, 0, 15), glm::vec3(15, 0, 15)})
    EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.3f, NavMesh::AllAreas)) << p.x << ", " << p.z;
}

TEST_F(NavigationTest, NotWalkableAreaBlocksAndAreaMasksFilter) {
  AddFloor(2, 1, 10.0f);
  // A "not walkable" strip across the floor at x = 10 cuts it in two.
  Engine::GameObject* strip = AddBox("Strip", {10.0f, 0.0f, 5.0f}, {1.0f, 0.05f, 10.0f});
  strip->GetComponent<Engine::NavMeshGeometrySource>()->area = Engine::kNavMeshNotWalkableArea;
  Build();
  Engine::NavMeshPathStatus status;
  PathLength({5.0f, 0.0f, 5.0f}, {15.0f, 0.0f, 5.0f}, &status);
  EXPECT_EQ(status, Engine::NavMeshPathStatus::PathPartial);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f, 1 << Engine::kNavMeshWalkableArea));
  EXPECT_FALSE(NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f, 1 << 3)) << "no polygon of area 3";
}

TEST_F(NavigationTest, BuildingFromNothingFailsWithAWarning) {
  Engine::LogCapture capture;
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_EQ(capture.Count("NavMeshSurface NavMeshSurface: nothing to build from; check collectObjects, layerMask and "
                          "useGeometry"),
            1);
  EXPECT_FALSE(surface->hasData());
}

TEST_F(NavigationTest, LastBuiltSurfaceIsTheOneWalkedOn) {
  AddBox("FloorA", {5.0f, -0.1f, 5.0f}, {10.0f, 0.2f, 10.0f});
  surface->collectObjects = Engine::CollectObjects::Children;
  Engine::GameObject* second = Engine::GameObject::Create("Second");
  auto* other = second->AddComponent<Engine::NavMeshSurface>();
  other->collectObjects = Engine::CollectObjects::Children;
  AddBox("FloorB", {40.0f, -0.1f, 5.0f}, {10.0f, 0.2f, 10.0f}, second);
  Build();
  ASSERT_TRUE(other->BuildNavMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({40.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas));
  other->RemoveData();  // the first surface's mesh comes back
  EXPECT_TRUE(NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace NavigationTests
