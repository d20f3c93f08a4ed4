// Agents on the real frame loop: walking round a wall, arriving, stopping, warping, being
// disabled, and following their transforms.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Navigation/NavigationService.h"

namespace NavigationTests {
namespace {

using Engine::NavMeshAgent;

// 20 m x 20 m of 5 m tiles with a wall along z = 10 from x = 0 to x = 14.
class NavAgentOnWalledFloor : public NavigationTest {
protected:
  // Build must come last: it makes the mesh from the boxes already in the world, and agents added
  // later in each test are placed on that mesh.
  void SetUp() override {
    AddFloor(4, 4, 5.0f);
    // The arguments are centre and size, so the wall spans x 0 to 14, y 0 to 2 and z 9.75 to
    // 10.25, and the way round is the 6 m gap from x = 14 to x = 20.
    AddBox("Wall", {7.0f, 1.0f, 10.0f}, {14.0f, 2.0f, 0.5f});
    Build();
  }

  // Steps until the agent is at rest within `range` of its destination; checks every frame that
  // it never enters the wall or crosses it.
  bool WalkUntilArrived(NavMeshAgent* agent, float range, int maxFrames = 1200) {
    // Starts at the agent's current position so that the crossing check has a valid pair of points
    // on its first call.
    glm::vec3 previous = agent->transform()->position();
    return world.StepUntil(
        [&] {
          // The predicate also carries the per-frame checks. They are EXPECTs because an ASSERT
          // returns void and could not be used in a lambda that returns bool.
          const glm::vec3 p = agent->transform()->position();
          // The forbidden band is half the wall's thickness plus the agent's radius, less 5 cm of
          // tolerance. With a radius of 0.5 m that is x < 14.5 and z within 0.70 m of 10.
          EXPECT_FALSE(p.x < 14.0f + agent->radius && std::abs(p.z - 10.0f) < 0.25f + agent->radius - 0.05f)
              << "inside the wall's clearance at " << p.x << ", " << p.z;
          // The product is negative when the two positions lie on opposite sides of z = 10: from
          // 9.4 to 10.6 it is -0.6 * 0.6 = -0.36. This catches a step long enough to jump over the
          // band tested above. Landing exactly on z = 10 gives 0, and the band test covers that
          // case.
          if ((previous.z - 10.0f) * (p.z - 10.0f) < 0.0f)
            EXPECT_GT(std::min(p.x, previous.x), 14.0f) << "crossed the wall";
          previous = p;
          // Both conditions are needed: an agent enters the range while still moving, and tests
          // that measure the resting place need it to have braked first.
          return FlatDistance(p, agent->destination()) <= range && glm::length(agent->velocity()) < 0.01f;
        },
        maxFrames);
  }
};

TEST_F(NavAgentOnWalledFloor, ReachesADestinationRoundTheWall) {
  NavMeshAgent* agent = AddAgent({5.0f, 0.0f, 5.0f});
  agent->stoppingDistance = 0.5f;
  // Everything below depends on the agent having been placed on the mesh when it was added.
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 15.0f}));
  // No frame is stepped between SetDestination and these checks, so they hold the path to being
  // computed inside that call.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->pathStatus(), Engine::NavMeshPathStatus::PathComplete);
  // The path is known at once: the distance left is the walk round the wall, not the 10 m across.
  const float planned = agent->remainingDistance();
  EXPECT_NEAR(planned, PathLength({5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 15.0f}), 0.5f);
  EXPECT_GT(planned, 20.0f);

  // The 5 cm on top of the stopping distance allows for the agent coming to rest slightly outside
  // it.
  ASSERT_TRUE(WalkUntilArrived(agent, 0.5f + 0.05f));
  const glm::vec3 end = agent->transform()->position();
  EXPECT_NEAR(end.y, 0.0f, 0.2f);
  EXPECT_LE(agent->remainingDistance(), 0.5f + 0.05f);
  EXPECT_GE(FlatDistance(end, {5.0f, 0.0f, 15.0f}), 0.5f - 0.15f)
      << "it stops at the stopping distance, not on the spot";
  EXPECT_TRUE(agent->hasPath()) << "arriving keeps the path";
  // A walk of ~21.5 m at 3.5 m/s takes a little over 6 s.
  EXPECT_GT(world.time().time, 5.5);
}

TEST_F(NavAgentOnWalledFloor, TurnsTowardsItsMovement) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 3.0f});
  // At this rate the quarter turn from -Z to +X takes 0.125 s, so after one second the agent must
  // have finished turning. The 0.95 below accepts a heading within about 18 degrees of +X.
  agent->angularSpeed = 720.0f;
  agent->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing -Z
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 3.0f}));
  world.StepSeconds(1.0f);
  const glm::vec3 forward = agent->transform()->forward();
  EXPECT_GT(forward.x, 0.95f) << "walking along +X";
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "agents stay upright";
  // A slow turn rate limits how far it turns in one frame.
  NavMeshAgent* slow = AddAgent({2.0f, 0.0f, 6.0f}, "Slow");
  // Half a second at 60 degrees/s covers 30 of the 90 degrees needed, so the measurement falls in
  // the middle of the turn.
  slow->angularSpeed = 60.0f;
  slow->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
  ASSERT_TRUE(slow->SetDestination({18.0f, 0.0f, 6.0f}));
  world.StepSeconds(0.5f);
  // The angle from the starting direction -Z comes from the dot product. Rounding can push that
  // just past 1, where acos would return NaN, hence the clamp.
  const float turned =
      glm::degrees(std::acos(std::clamp(glm::dot(slow->transform()->forward(), glm::vec3(0, 0, -1)), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 30.0f, 3.0f) << "60 degrees/s for half a second";
}

// Stopping distances along a straight 12 m walk: the agent comes to rest that far short.
class NavAgentStoppingDistance : public NavAgentOnWalledFloor, public ::testing::WithParamInterface<float> {};

// The walk runs along z = 15, clear of the wall, so the path is the straight 12 m from x = 3 to x
// = 15 and the resting distance depends on the stopping distance alone.
TEST_P(NavAgentStoppingDistance, AgentRestsThatFarFromTheDestination) {
  const float stop = GetParam();
  NavMeshAgent* agent = AddAgent({3.0f, 0.0f, 15.0f});
  agent->stoppingDistance = stop;
  ASSERT_TRUE(agent->SetDestination({15.0f, 0.0f, 15.0f}));
  EXPECT_NEAR(agent->remainingDistance(), 12.0f, 0.05f);
  ASSERT_TRUE(WalkUntilArrived(agent, stop + 0.1f));
  world.StepSeconds(0.5f);  // and it stays there
  const float distance = FlatDistance(agent->transform()->position(), {15.0f, 0.0f, 15.0f});
  EXPECT_LE(distance, stop + 0.1f);
  // For a stop of 3 the agent must rest at least 2.85 m away. For 0 the bound is clamped to 0 and
  // the upper limit does the work.
  EXPECT_GE(distance, std::max(stop - 0.15f, 0.0f));
  // After arrival the remaining distance still reports the real gap to the destination, not zero.
  EXPECT_NEAR(agent->remainingDistance(), distance, 0.05f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
}

// The TEST_P runs once for each of these values; zero covers walking right up to the point.
INSTANTIATE_TEST_SUITE_P(NavMeshAgent, NavAgentStoppingDistance, ::testing::Values(0.0f, 1.0f, 3.0f));

TEST_F(NavAgentOnWalledFloor, RemainingDistanceShrinksAsItWalks) {
  NavMeshAgent* agent = AddAgent({5.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 15.0f}));
  float last = agent->remainingDistance();
  // Six half-seconds at 3.5 m/s cover at most 10.5 m of a walk of about 21.5 m, so the agent is
  // still under way at the last check.
  for (int i = 0; i < 6; ++i) {
    world.StepSeconds(0.5f);
    const float now = agent->remainingDistance();
    // Full speed covers 1.75 m in half a second; asking for more than 1 m leaves room for speeding
    // up and for the corner.
    EXPECT_LT(now, last - 1.0f) << "after " << (i + 1) * 0.5f << " s";
    last = now;
  }
  // Without a path the distance reads exactly 0 while the agent is on the mesh. Off the mesh it is
  // infinite, as AgentWarpedOffTheMeshIsNotOnIt checks.
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(agent->pathStatus(), Engine::NavMeshPathStatus::PathInvalid);
}

TEST_F(NavAgentOnWalledFloor, ResetPathBrakesToAHaltShortOfTheDestination) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(1.5f);
  // Proves the agent is at speed first; otherwise the halt below would pass for an agent that had
  // not moved.
  ASSERT_GT(glm::length(agent->velocity()), 3.0f);
  agent->ResetPath();
  world.StepSeconds(1.5f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  // The agent covers under 6 m before and during braking, out of 16 m, so it must rest well short
  // of the goal.
  EXPECT_GT(FlatDistance(agent->transform()->position(), {18.0f, 0.0f, 15.0f}), 5.0f);
}

TEST_F(NavAgentOnWalledFloor, StoppedAgentKeepsItsPathAndWalksOnWhenReleased) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(1.0f);
  agent->SetIsStopped(true);
  world.StepSeconds(1.0f);  // brakes at 8 m/s² from 3.5 m/s: under half a second
  // Sampled after the braking second, so the comparison below tests standing still and not the
  // braking distance.
  const glm::vec3 held = agent->transform()->position();
  world.StepSeconds(1.0f);
  EXPECT_LT(glm::distance(agent->transform()->position(), held), 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), 5.0f);
  // No new SetDestination follows: the walk has to continue on the path that was kept.
  agent->SetIsStopped(false);
  world.StepSeconds(0.5f);
  EXPECT_GT(glm::length(agent->velocity()), 1.0f);
  EXPECT_TRUE(world.StepUntil([&] { return FlatDistance(agent->transform()->position(), {18, 0, 15}) < 0.05f; }, 600));
}

TEST_F(NavAgentOnWalledFloor, SettingVelocityToZeroStopsItAtOnce) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  agent->acceleration = 1000.0f;
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(1.0f);
  agent->SetVelocity(glm::vec3(0.0f));
  // Read before any frame is stepped, so SetVelocity itself has to change the reported value.
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  // Stopping it keeps the destination from setting it moving again during the five frames, which
  // the high acceleration would make quick.
  agent->SetIsStopped(true);
  const glm::vec3 at = agent->transform()->position();
  world.StepFrames(5);
  EXPECT_LT(glm::distance(agent->transform()->position(), at), 1e-3f);
}

TEST_F(NavAgentOnWalledFloor, DisablingStopsItAndEnablingResumesTheWalk) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(1.0f);
  agent->SetEnabled(false);
  // These are checked without stepping a frame: disabling takes the agent off the mesh and clears
  // its path and velocity at once.
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  const glm::vec3 held = agent->transform()->position();
  world.StepSeconds(1.0f);
  EXPECT_EQ(agent->transform()->position(), held) << "a disabled agent does not move";
  {
    // The inner block limits the capture to the one refused call.
    Engine::LogCapture capture;
    EXPECT_FALSE(agent->SetDestination({10.0f, 0.0f, 18.0f}));
    EXPECT_EQ(capture.Count("SetDestination on NavMeshAgent Agent, which is disabled; enable it first"), 1);
  }
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->hasPath());
  // The destination is the one set before disabling. The refused (10, 18) must not have replaced
  // it.
  EXPECT_LT(glm::distance(agent->destination(), glm::vec3(18.0f, 0.0f, 15.0f)), 0.2f);
  EXPECT_TRUE(world.StepUntil([&] { return FlatDistance(agent->transform()->position(), {18, 0, 15}) < 0.05f; }, 600));
  // Deactivating the object works the same way.
  agent->SetDestination({2.0f, 0.0f, 15.0f});
  world.StepSeconds(0.5f);
  agent->gameObject()->SetActive(false);
  const glm::vec3 parked = agent->transform()->position();
  world.StepSeconds(0.5f);
  EXPECT_EQ(agent->transform()->position(), parked);
  // Again no SetDestination is repeated: the walk towards x = 2 resumes by itself once the object
  // is active.
  agent->gameObject()->SetActive(true);
  EXPECT_TRUE(world.StepUntil([&] { return FlatDistance(agent->transform()->position(), {2, 0, 15}) < 0.05f; }, 600));
}

TEST_F(NavAgentOnWalledFloor, WarpMovesItAndClearsThePath) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  // The offset separates the two positions checked below: the transform sits 0.3 m above the mesh
  // point, while nextPosition is the mesh point itself.
  agent->baseOffset = 0.3f;
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(0.5f);
  ASSERT_TRUE(agent->Warp({4.0f, 0.5f, 4.0f}));  // a little above the floor: snapped down
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_NEAR(agent->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(agent->transform()->position().y, 0.3f, 0.2f) << "mesh height plus the base offset";
  EXPECT_NEAR(agent->nextPosition().y, 0.0f, 0.2f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(agent->transform()->position().x, 4.0f, 1e-3f) << "no path: it stays";
  // The goal is on the same side of the wall, 4 m straight ahead, and shows that a warped agent
  // can take a new path.
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, 8.0f}));
  EXPECT_TRUE(world.StepUntil([&] { return FlatDistance(agent->transform()->position(), {4, 0, 8}) < 0.05f; }, 600));
}

TEST_F(NavAgentOnWalledFloor, AgentWarpedOffTheMeshIsNotOnIt) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  // Warp returns false when there is no mesh near the point, but it still moves the transform
  // there.
  EXPECT_FALSE(agent->Warp({60.0f, 0.0f, 60.0f}));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->transform()->position(), glm::vec3(60.0f, 0.0f, 60.0f)) << "left where it was put";
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  {
    Engine::LogCapture capture;
    EXPECT_FALSE(agent->SetDestination({5.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(agent->SetDestination({5.0f, 0.0f, 5.0f}));
    EXPECT_EQ(capture.Count("SetDestination on NavMeshAgent Agent, which is not on a navigation mesh; Warp it onto "
                            "the mesh first"),
              1)
        << "said once, not every frame";
  }
  // Frames must not pull the agent back to the mesh or to its old position.
  world.StepSeconds(0.5f);
  EXPECT_EQ(agent->transform()->position(), glm::vec3(60.0f, 0.0f, 60.0f));
  // Well above the floor is off the mesh too.
  EXPECT_FALSE(agent->Warp({5.0f, 6.0f, 5.0f}));
  EXPECT_FALSE(agent->isOnNavMesh());
  // A warp to a point on the mesh is enough to recover an agent that was off it.
  EXPECT_TRUE(agent->Warp({5.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentOnWalledFloor, AgentEnabledFarFromTheMeshStaysOff) {
  // The capture has to exist before the agent is added, because the warning is logged while adding
  // it.
  Engine::LogCapture capture;
  NavMeshAgent* agent = AddAgent({50.0f, 0.0f, 50.0f}, "Stray");
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(capture.Count("NavMeshAgent Stray is not close enough to the navigation mesh; it stays off the mesh until "
                          "warped onto it"),
            1);
}

TEST_F(NavAgentOnWalledFloor, MovingTheTransformTeleportsTheAgentAndKeepsItsPath) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  world.StepSeconds(0.5f);
  // Moves the transform from outside the agent, to a point 3 m off its line of walk, so it has to
  // find its way from somewhere new.
  agent->transform()->SetPosition({10.0f, 0.0f, 18.0f});
  // The agent picks up the moved transform during a frame, so one must be stepped before
  // nextPosition is read. It may also have walked a little by then, which the tolerance covers.
  world.StepFrames(1);
  EXPECT_NEAR(agent->nextPosition().x, 10.0f, 0.2f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(world.StepUntil([&] { return FlatDistance(agent->transform()->position(), {18, 0, 15}) < 0.05f; }, 600));
}

TEST_F(NavAgentOnWalledFloor, WithoutUpdatePositionTheTransformStays) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  agent->updatePosition = false;
  ASSERT_TRUE(agent->SetDestination({18.0f, 0.0f, 15.0f}));
  const glm::vec3 start = agent->transform()->position();
  world.StepSeconds(1.0f);
  EXPECT_EQ(agent->transform()->position(), start);
  // From x = 2, a second at up to 3.5 m/s reaches about 4.7 even with the time spent speeding up.
  EXPECT_GT(agent->nextPosition().x, 4.0f) << "the simulation still walks";
  agent->updatePosition = true;
  // Turning the flag back on does not move the transform by itself here; the next frame brings it
  // to the simulated position.
  world.StepFrames(1);
  EXPECT_NEAR(agent->transform()->position().x, agent->nextPosition().x, 1e-4f);
}

TEST_F(NavAgentOnWalledFloor, SetDestinationSnapsOntoTheMesh) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  ASSERT_TRUE(agent->SetDestination({8.0f, 1.5f, 17.0f}));
  EXPECT_NEAR(agent->destination().y, 0.0f, 0.2f);
  EXPECT_NEAR(agent->destination().x, 8.0f, 1e-3f);
  ASSERT_TRUE(agent->SetDestination({7.0f, 0.0f, 10.0f})) << "a point in the wall snaps beside it";
  // The wall's half thickness of 0.25 m plus 0.5 m of clearance puts the nearest mesh 0.75 m from
  // its centre line; 0.7 leaves 5 cm of slack.
  EXPECT_GT(std::abs(agent->destination().z - 10.0f), 0.7f);
  EXPECT_FALSE(agent->SetDestination({80.0f, 0.0f, 80.0f})) << "nowhere near the mesh";
}

TEST_F(NavAgentOnWalledFloor, ChasingAMovingTargetFollowsIt) {
  NavMeshAgent* agent = AddAgent({2.0f, 0.0f, 15.0f});
  agent->stoppingDistance = 1.0f;
  glm::vec3 target(6.0f, 0.0f, 15.0f);
  // In 240 frames the target goes from x = 6 to 15.6, short of the cap at 18, so it is still
  // moving when the gap is measured. The agent gains 1.1 m/s and needs about 2.7 s of the 4 s to
  // close the first 4 m to 1 m.
  for (int frame = 0; frame < 240; ++frame) {
    target.x = std::min(target.x + 0.04f, 18.0f);  // 2.4 m/s, slower than the agent
    // A new destination every frame must not cost the agent its speed, or it would fall behind the
    // target.
    ASSERT_TRUE(agent->SetDestination(target));
    world.Step(1.0f / 60.0f);
  }
  // It trails at the stopping distance plus what it needs to brake from the target's speed.
  const float gap = FlatDistance(agent->transform()->position(), target);
  EXPECT_GT(gap, 0.9f);
  EXPECT_LT(gap, 1.8f);
}

// A 150 m level with a slalom of walls: the path runs through hundreds of polygons, more than
// the crowd is handed at once, and the agent still walks it to the end.
TEST_F(NavigationTest, LongSlalomIsWalkedToTheEnd) {
  AddFloor(15, 3, 10.0f);
  for (int i = 1; i < 15; ++i) {
    // Odd walls span z 0 to 24 and leave the gap at 24 to 30; even walls span 6 to 30 and leave it
    // at 0 to 6. The path therefore has to swing across the floor between neighbouring walls.
    const bool gapAtTop = i % 2 == 1;
    AddBox("Wall" + std::to_string(i), {10.0f * static_cast<float>(i), 1.0f, gapAtTop ? 12.0f : 18.0f},
           {0.5f, 2.0f, 24.0f});
  }
  Build();
  const glm::vec3 start(2.0f, 0.0f, 15.0f), goal(148.0f, 0.0f, 15.0f);
  const float planned = PathLength(start, goal);
  // If the walls failed to block, the path would be the straight 146 m and the rest of the test
  // would prove little.
  ASSERT_GT(planned, 200.0f) << "the slalom roughly doubles the 146 m";
  NavMeshAgent* agent = AddAgent(start);
  agent->speed = 10.0f;
  agent->acceleration = 40.0f;
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_NEAR(agent->remainingDistance(), planned, planned * 0.03f);
  // The crowd re-straightens its corridor as it goes, which may lengthen the estimate by a metre
  // or so; handing over the next part of the path must not make it jump.
  float last = agent->remainingDistance();
  float worstRise = 0.0f;
  const bool arrived = world.StepUntil(
      [&] {
        const float now = agent->remainingDistance();
        // Keeps the largest rise between two consecutive frames, so a single jump shows up even if
        // the distance falls again afterwards.
        worstRise = std::max(worstRise, now - last);
        last = now;
        return FlatDistance(agent->transform()->position(), goal) < 0.1f;
      },
      60 * 60);
  EXPECT_TRUE(arrived) << "stopped at " << agent->transform()->position().x << ", " << agent->transform()->position().z;
  EXPECT_LT(worstRise, 2.0f);
  // The planned length at the top speed of 10 m/s is the shortest possible time for the full
  // route, so an earlier arrival would mean part of it was skipped.
  EXPECT_GT(world.time().time, planned / 10.0f) << "no shortcut through a wall";
}

TEST_F(NavigationTest, AgentsEnabledBeforeTheBuildArePlacedByIt) {
  AddFloor(2, 2, 5.0f);
  // There is no mesh yet, so the agent starts off it, half a metre above the floor. Build then has
  // to place it and bring its transform down.
  NavMeshAgent* agent = AddAgent({3.0f, 0.5f, 3.0f});
  EXPECT_FALSE(agent->isOnNavMesh());
  Build();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.2f);
  // Taking the data away also takes the agents standing on it off the mesh, with no frame in
  // between.
  surface->RemoveData();
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavigationTest, ManyAgentsGrowTheCrowdAndAllArrive) {
  AddFloor(8, 8, 5.0f);
  Build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    // The agents form a 10 by 10 grid 1.5 m apart: for i = 37 the column is 7 and the row 3,
    // giving x = 12.5 and z = 6.5.
    NavMeshAgent* a =
        AddAgent({2.0f + static_cast<float>(i % 10) * 1.5f, 0.0f, 2.0f + static_cast<float>(i / 10) * 1.5f});
    agents.push_back(a);
  }
  EXPECT_GE(Engine::NavigationService::Find(&world)->crowdCapacity(), 100);
  for (NavMeshAgent* a : agents) {
    ASSERT_TRUE(a->isOnNavMesh());
    const glm::vec3 p = a->transform()->position();
    // Each agent gets the same shift of about 20.4 m, so the formation can move as a block and the
    // goals stay inside the 40 m floor. At 3.5 m/s that takes about 6 s, and the 12 s below leave
    // time for crowding.
    ASSERT_TRUE(a->SetDestination({p.x + 4.0f, 0.0f, p.z + 20.0f}));
  }
  world.StepSeconds(12.0f);
  int arrived = 0;
  for (NavMeshAgent* a : agents)
    if (FlatDistance(a->transform()->position(), a->destination()) < 1.0f) ++arrived;
  EXPECT_GE(arrived, 95) << "a crowd shoulders a few aside";
}

TEST_F(NavigationTest, AgentsWalkingHeadOnStepAsideAndBothArrive) {
  // Far apart they walk alone (no avoidance); once near, each steers around the other.
  AddFloor(6, 2, 5.0f);
  Build();
  // Both agents share the line z = 5 and swap ends, so neither can arrive without passing the
  // other.
  NavMeshAgent* east = AddAgent({2.0f, 0.0f, 5.0f}, "East");
  NavMeshAgent* west = AddAgent({28.0f, 0.0f, 5.0f}, "West");
  ASSERT_TRUE(east->SetDestination({28.0f, 0.0f, 5.0f}));
  ASSERT_TRUE(west->SetDestination({2.0f, 0.0f, 5.0f}));
  float closest = 1e9f, widest = 0.0f;
  // 900 frames are 15 s, about twice what the 26 m take at 3.5 m/s, which leaves time for the
  // detour.
  for (int frame = 0; frame < 900; ++frame) {
    world.Step(1.0f / 60.0f);
    const glm::vec3 a = east->transform()->position(), b = west->transform()->position();
    closest = std::min(closest, FlatDistance(a, b));
    widest = std::max({widest, std::abs(a.z - 5.0f), std::abs(b.z - 5.0f)});
  }
  EXPECT_LT(FlatDistance(east->transform()->position(), east->destination()), 0.5f);
  EXPECT_LT(FlatDistance(west->transform()->position(), west->destination()), 0.5f);
  // The centres may come up to a tenth closer than the two radii together: for radii of 0.5 m, 0.9
  // m instead of 1 m.
  EXPECT_GE(closest, 0.9f * (east->radius + west->radius)) << "they pass without running into each other";
  EXPECT_GT(widest, 0.2f) << "one of them left the straight line to pass";
}

TEST(NavigationWorld, EachWorldHasItsOwnNavigation) {
  // MakeCurrent must come first, because GameObject::Create takes no world and puts the object in
  // the current one. The floor's top face is at y = 0, since its centre is at -0.1 and it is 0.2
  // thick.
  auto floorIn = [](Engine::World& w) {
    w.MakeCurrent();
    Engine::GameObject* root = Engine::GameObject::Create("Surface");
    auto* s = root->AddComponent<Engine::NavMeshSurface>();
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({5.0f, -0.1f, 5.0f});
    floor->AddComponent<Engine::NavMeshGeometrySource>()->size = {10.0f, 0.2f, 10.0f};
    return s;
  };
  Engine::NavMeshHit hit;
  {
    Engine::World a;
    Engine::World b;
    ASSERT_TRUE(floorIn(a)->BuildNavMesh());
    // The static NavMesh queries answer for the current world, so the same point is a miss in b,
    // which has no surface, and a hit once a is current again.
    b.MakeCurrent();
    EXPECT_FALSE(Engine::NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.5f, Engine::NavMesh::AllAreas));
    a.MakeCurrent();
    EXPECT_TRUE(Engine::NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.5f, Engine::NavMesh::AllAreas));
    auto* agent = Engine::GameObject::Create("Agent")->AddComponent<NavMeshAgent>();
    agent->SetDestination({8.0f, 0.0f, 8.0f});
    a.StepFrames(3);
    b.StepFrames(3);
  }  // worlds go with agents still walking
  // Created after both worlds are destroyed, so a hit here would mean that a's mesh had outlived
  // its world.
  Engine::World fresh;
  EXPECT_FALSE(Engine::NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.5f, Engine::NavMesh::AllAreas));
}

}  // namespace
}  // namespace NavigationTests
