// Carving obstacles change where agents can go: switched on, off, moved, and met mid-walk.
#include <cmath>

#include "NavigationTestSupport.h"
#include "engine/Navigation/NavigationService.h"

namespace NavigationTests {
namespace {

using Engine::NavMesh;
using Engine::NavMeshHit;

// 20 m x 20 m floor; a wall along z = 10 from x = 0 to 16 with a 2 m gap at x = 8..10. Through
// the gap from (9, 5) to (9, 15) is 10 m; round the wall's end it is about 18 m.
class NavObstacleGappedWall : public NavigationTest {
protected:
  void SetUp() override {
    AddFloor(4, 4, 5.0f);
    AddBox("WallLeft", {4.0f, 1.0f, 10.0f}, {8.0f, 2.0f, 0.5f});
    AddBox("WallRight", {13.0f, 1.0f, 10.0f}, {6.0f, 2.0f, 0.5f});
  }
  static constexpr glm::vec3 kSouth{9.0f, 0.0f, 5.0f};
  static constexpr glm::vec3 kNorth{9.0f, 0.0f, 15.0f};
  [[nodiscard]] int Rebuilds() const { return Engine::NavigationService::Find(&world)->carvedTileRebuilds(); }
};

TEST_F(NavObstacleGappedWall, SwitchingACarvingObstacleOffOpensTheWay) {
  Engine::NavMeshObstacle* plug = AddObstacle({9.0f, 1.0f, 10.0f}, {2.4f, 2.0f, 1.0f});
  Build();  // built with the gap plugged
  const float plugged = PathLength(kSouth, kNorth);
  EXPECT_GT(plugged, 16.0f) << "round the end";

  plug->SetEnabled(false);
  world.StepFrames(1);  // carving changes apply at the navigation step
  const float open = PathLength(kSouth, kNorth);
  EXPECT_NEAR(open, 10.0f, 0.5f) << "through the gap";

  plug->SetEnabled(true);
  world.StepFrames(1);
  EXPECT_NEAR(PathLength(kSouth, kNorth), plugged, 0.5f);
  plug->gameObject()->SetActive(false);
  world.StepFrames(1);
  EXPECT_NEAR(PathLength(kSouth, kNorth), open, 0.5f);
}

TEST_F(NavObstacleGappedWall, ObstaclesAddedAfterTheBuildCarveToo) {
  Build();
  EXPECT_NEAR(PathLength(kSouth, kNorth), 10.0f, 0.5f);
  const int before = Rebuilds();
  AddObstacle({9.0f, 1.0f, 10.0f}, {2.4f, 2.0f, 1.0f});
  world.StepFrames(1);
  EXPECT_GT(PathLength(kSouth, kNorth), 16.0f);
  EXPECT_GT(Rebuilds(), before);
  EXPECT_LE(Rebuilds() - before, 4) << "only the tiles it touches";
}

TEST_F(NavObstacleGappedWall, ObstacleWithoutCarvingLeavesTheWayOpen) {
  Engine::NavMeshObstacle* plug = AddObstacle({9.0f, 1.0f, 10.0f}, {2.4f, 2.0f, 1.0f}, false);
  Build();
  EXPECT_NEAR(PathLength(kSouth, kNorth), 10.0f, 0.5f);
  plug->carving = true;  // switching carving on at run time cuts the hole
  world.StepFrames(1);
  EXPECT_GT(PathLength(kSouth, kNorth), 16.0f);
  plug->carving = false;
  world.StepFrames(1);
  EXPECT_NEAR(PathLength(kSouth, kNorth), 10.0f, 0.5f);
}

TEST_F(NavObstacleGappedWall, WalkingAgentGoesRoundAnObstacleThatAppears) {
  Build();
  Engine::NavMeshAgent* agent = AddAgent(kSouth);
  ASSERT_TRUE(agent->SetDestination(kNorth));
  world.StepSeconds(0.5f);
  AddObstacle({9.0f, 1.0f, 10.0f}, {2.4f, 2.0f, 1.0f});
  world.StepFrames(1);
  EXPECT_GT(agent->remainingDistance(), 14.0f) << "re-planned round the end at once";
  const bool arrived = world.StepUntil(
      [&] {
        const glm::vec3 p = agent->transform()->position();
        EXPECT_FALSE(std::abs(p.x - 9.0f) < 1.2f && std::abs(p.z - 10.0f) < 0.5f) << "walked through the plugged gap";
        return FlatDistance(p, kNorth) < 0.05f;
      },
      900);
  EXPECT_TRUE(arrived);
  EXPECT_GT(world.time().time, 5.0) << "the long way takes over 5 s at 3.5 m/s";
}

class NavObstacleOpenFloor : public NavigationTest {
protected:
  void SetUp() override { AddFloor(4, 4, 5.0f); }
  static bool Walkable(glm::vec3 p, float within = 0.2f) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, within, NavMesh::AllAreas);
  }
};

// Carving is rasterised before the mesh is eroded, so the hole is the obstacle grown by the agent
// radius (0.5 m), as for walls.
TEST_F(NavObstacleOpenFloor, HoleGrowsByTheAgentRadius) {
  AddObstacle({5.0f, 1.0f, 15.0f}, {2.0f, 2.0f, 2.0f});  // x in [4, 6]
  Build();
  EXPECT_FALSE(Walkable({5.0f, 0.0f, 15.0f}));
  EXPECT_FALSE(Walkable({6.3f, 0.0f, 15.0f})) << "within the agent radius of the side";
  EXPECT_TRUE(Walkable({6.8f, 0.0f, 15.0f}));
  EXPECT_TRUE(Walkable({3.2f, 0.0f, 15.0f}));
}

TEST_F(NavObstacleOpenFloor, CylinderObstacleCarvesARoundHole) {
  Engine::NavMeshObstacle* post = AddObstacle({10.0f, 1.0f, 10.0f}, glm::vec3(1.0f));
  post->shape = Engine::NavMeshObstacleShape::Cylinder;
  post->radius = 1.0f;
  Build();
  EXPECT_FALSE(Walkable({10.0f, 0.0f, 10.0f}));
  EXPECT_FALSE(Walkable({11.3f, 0.0f, 10.0f}));
  EXPECT_TRUE(Walkable({12.0f, 0.0f, 10.0f}));
  // The corner of the square it would be if it were a box is walkable.
  EXPECT_TRUE(Walkable({11.4f, 0.0f, 11.4f}, 0.1f));
}

TEST_F(NavObstacleOpenFloor, MovingACarvingObstacleMovesTheHole) {
  Engine::NavMeshObstacle* crate = AddObstacle({5.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  Build();
  world.StepFrames(1);
  const int before = Engine::NavigationService::Find(&world)->carvedTileRebuilds();
  crate->transform()->SetPosition({5.05f, 1.0f, 5.0f});  // under the move threshold
  world.StepFrames(1);
  EXPECT_EQ(Engine::NavigationService::Find(&world)->carvedTileRebuilds(), before);
  crate->transform()->SetPosition({14.0f, 1.0f, 14.0f});
  world.StepFrames(1);
  EXPECT_GT(Engine::NavigationService::Find(&world)->carvedTileRebuilds(), before);
  EXPECT_TRUE(Walkable({5.0f, 0.0f, 5.0f}));
  EXPECT_FALSE(Walkable({14.0f, 0.0f, 14.0f}));
  // Turned by 45 degrees, a long box's footprint turns with it.
  crate->size = {6.0f, 2.0f, 0.5f};
  crate->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
  world.StepFrames(1);
  EXPECT_FALSE(Walkable({14.0f + 1.8f, 0.0f, 14.0f - 1.8f}));
  EXPECT_TRUE(Walkable({14.0f + 1.8f, 0.0f, 14.0f + 1.8f}));
}

TEST_F(NavObstacleOpenFloor, AgentStandingWhereAHoleOpensIsPushedOut) {
  Build();
  Engine::NavMeshAgent* agent = AddAgent({10.0f, 0.0f, 10.0f});
  ASSERT_TRUE(agent->isOnNavMesh());
  AddObstacle({10.0f, 1.0f, 10.0f}, {1.0f, 2.0f, 1.0f});
  world.StepFrames(2);
  ASSERT_TRUE(agent->isOnNavMesh());
  const glm::vec3 p = agent->transform()->position();
  // Out of the obstacle and most of the agent radius beyond it (the hole's edge is cell-accurate).
  EXPECT_TRUE(std::abs(p.x - 10.0f) > 0.75f || std::abs(p.z - 10.0f) > 0.75f) << p.x << ", " << p.z;
}

}  // namespace
}  // namespace NavigationTests
