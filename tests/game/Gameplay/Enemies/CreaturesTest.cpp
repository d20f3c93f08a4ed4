// The shipped raptor and villagers on a real navigation mesh and the real frame loop.
#include <gtest/gtest.h>

#include "engine/Navigation/NavMesh.h"
#include "game/Gameplay/Enemies/AI/Hunting.h"
#include "game/Gameplay/Enemies/AI/Strolling.h"
#include "game/Gameplay/Enemies/EnemyDeathNotifier.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Enemies/NPC/NavMeshFlying.h"
#include "game/Gameplay/Enemies/NPC/NavMeshSpeedAnimationNotifier.h"
#include "game/Gameplay/Enemies/StateMachines/DinosaurStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/NPCAggressiveStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/NPCScaredStateMachine.h"
#include "game/Gameplay/Enemies/StateMachines/States/FightPlayerState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PatrolState.h"
#include "game/Gameplay/Enemies/StateMachines/States/PhysicalDeadState.h"
#include "game/Gameplay/Enemies/StateMachines/States/RunawayState.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "tests/game/Gameplay/Enemies/CreaturesTestSupport.h"

namespace {

using namespace CreaturesTesting;
using Gameplay::Enemies::StateMachines::DinosaurStateMachine;
namespace States = Gameplay::Enemies::StateMachines::States;

// Builds a small level for each creature test, spawns prefabs or hand-made agents in it, and steps
// the frame loop while the player is placed or moved. Behaviour is read back from the current
// state of the machine, positions, damage and death events, the enemy list and the log. In most
// tests the navigation mesh is built before the creatures are spawned, because an agent without a
// mesh stays where it is. Durations are game time counted in steps of kStep, so the waits are
// upper limits or deliberate margins around a creature's own timings. The last test needs no level
// and checks the kick computation alone.
class CreaturesTest : public CreaturesFixture {
protected:
  // A raptor at the first of three waypoints on a loop around the pillar, facing +Z.
  DinosaurStateMachine* MakePatrollingRaptor() {
    MakeWaypoint({-8.0f, 0.0f, -8.0f});
    MakeWaypoint({8.0f, 0.0f, -8.0f});
    MakeWaypoint({0.0f, 0.0f, 9.0f});
    // Has to come before the spawn: a raptor that finds no mesh reports itself off it and never
    // starts its patrol.
    BuildNavMesh();
    raptor = Spawn("Prefabs/Enemies/RaptorForest", {-8.0f, 0.0f, -8.0f}, 0.0f, waypoints);
    // Gives null when the spawn failed, so a test can stop with an assertion before it touches the
    // raptor.
    return raptor ? raptor->GetComponent<DinosaurStateMachine>() : nullptr;
  }

  // The waypoint the raptor stands within 1.5 m of (it stops 1.2 m short), or -1.
  int WaypointAt() const {
    // The three waypoints lie at least 16 m apart, so their 1.5 m circles cannot overlap and the
    // first match is the only one.
    for (std::size_t i = 0; i < waypoints.size(); ++i)
      if (Flat(waypoints[i]->transform()->position(), raptor->transform()->position()) < 1.5f)
        return static_cast<int>(i);
    return -1;
  }

  // Null until MakePatrollingRaptor runs. It is a plain pointer that does not notice the raptor's
  // removal, so a test that outlives the raptor has to watch it through an Engine::Ref.
  Engine::GameObject* raptor = nullptr;
};

TEST_F(CreaturesTest, APatrollingRaptorWalksItsWaypointsInOrderAndLoops) {
  DinosaurStateMachine* machine = MakePatrollingRaptor();
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->IsCurrent<States::PatrolState>());
  std::vector<int> visits;
  // Seven visits are the start plus two full loops. If the raptor gets stuck, the 90 s limit ends
  // the loop and the shorter list fails the comparison below.
  for (int frame = 0; frame < static_cast<int>(90.0f / kStep) && visits.size() < 7; ++frame) {
    Step();
    const int at = WaypointAt();
    // The raptor is near a waypoint for many frames, so a visit is recorded only when the waypoint
    // differs from the last one; the frames in between give -1 and are skipped.
    if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(CreaturesTest, ARaptorHuntsThePlayerInItsConeBitesAtItsStrikeFramesAndGoesBackToPatrol) {
  DinosaurStateMachine* machine = MakePatrollingRaptor();
  ASSERT_NE(machine, nullptr);
  // Far behind it first: outside the notice radius nothing happens.
  Health* player = MakePlayer({-8.0f, 0.0f, -19.0f});
  StepSeconds(1.0f);
  EXPECT_TRUE(machine->IsCurrent<States::PatrolState>());

  // In front and within reach of its eyes: it fights, closes in and bites.
  MovePlayer(raptor->transform()->position() + raptor->transform()->forward() * 6.0f);
  // A player 6 m straight ahead must be noticed within 0.3 s, long before the raptor could have
  // reached the spot by patrolling.
  ASSERT_TRUE(StepUntil([&] { return machine->IsCurrent<States::FightPlayerState>(); }, 0.3f));
  std::vector<float> bites;
  Engine::Subscription hurt = player->OnSufferDamage.Subscribe([&](Engine::Transform* author) {
    EXPECT_EQ(author, raptor->transform());
    // The times are kept, not just a count, so that the spacing of the bites can be compared with
    // the length of the clip.
    bites.push_back(Engine::Time::time());
  });
  // 8 s hold at most six full passes of the 1.2 s clip. Asking for four leaves about 3 s to close
  // the distance, and still gives three intervals to measure.
  StepSeconds(8.0f);
  EXPECT_LT(Flat(raptor->transform()->position(), player->transform()->position()), 2.6f);
  ASSERT_GE(bites.size(), 4u) << "it bites while the player stands in its jaws' cone";
  EXPECT_LT(player->GetCurrentHp(), player->GetMaxHp());
  // One bite per pass of the 1.2 s bite clip.
  for (std::size_t i = 1; i < bites.size(); ++i) EXPECT_NEAR(bites[i] - bites[i - 1], 1.2f, 0.06f);

  // The player runs off the aggro radius: three seconds later it patrols again and bites no more.
  MovePlayer({18.0f, 0.0f, 18.0f});
  // 2.5 s is still inside the three seconds of aggro. The wait after it ends at 3.5 s, so the
  // return to patrol is pinned between those two times.
  StepSeconds(2.5f);
  EXPECT_TRUE(machine->IsCurrent<States::FightPlayerState>()) << "the aggro lasts its timeout";
  ASSERT_TRUE(StepUntil([&] { return machine->IsCurrent<States::PatrolState>(); }, 1.0f));
  // Counted only once the patrol is back, since a bite during the remaining aggro would be
  // legitimate. The 3 s that follow are longer than two bite clips, so a raptor still biting would
  // show up.
  const std::size_t bitten = bites.size();
  StepSeconds(3.0f);
  EXPECT_EQ(bites.size(), bitten);
}

TEST_F(CreaturesTest, AKilledRaptorDiesOnceFallsAwayLeavesTheEnemyListAndNeverBitesAgain) {
  DinosaurStateMachine* machine = MakePatrollingRaptor();
  ASSERT_NE(machine, nullptr);
  Health* player = MakePlayer(raptor->transform()->position() + raptor->transform()->forward() * 3.0f);
  ASSERT_TRUE(StepUntil([&] { return machine->IsCurrent<States::FightPlayerState>(); }, 0.3f));
  auto* notifier = raptor->GetComponent<Gameplay::Enemies::EnemyDeathNotifier>();
  ASSERT_NE(notifier, nullptr);
  EXPECT_TRUE(enemies->Contains(notifier->EnemyID()));
  int deaths = 0;
  Engine::Subscription dead = notifier->OnEnemyDead.Subscribe([&] { ++deaths; });
  int bites = 0;
  Engine::Subscription hurt = player->OnSufferDamage.Subscribe([&](Engine::Transform*) { ++bites; });

  // Capturing starts before the blows, so the entry into the dead state is counted from the first
  // one.
  Engine::LogCapture log;
  auto* raptorHealth = raptor->GetComponent<Health>();
  const glm::vec3 before = raptor->transform()->position();
  raptorHealth->AddHealth(-1000, player->transform(), 0.0f, true);
  // Both blows land with no frame between them. The checks below therefore show that death takes
  // effect inside the call, and that the second blow neither enters the state nor raises the event
  // again.
  raptorHealth->AddHealth(-1000, player->transform(), 0.0f, true);  // a second blow on the body
  EXPECT_TRUE(machine->IsCurrent<States::PhysicalDeadState>());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(log.Count(raptor->name() + " enters the PhysicalDeadState"), 1);
  EXPECT_FALSE(enemies->Contains(notifier->EnemyID()));

  // The raptor may already have bitten during the fight, so the later check compares with this
  // count instead of zero.
  const int bitesAtDeath = bites;
  StepSeconds(0.4f);
  // Kicked away from the player (who stands in front) and up; a body, not an agent any more.
  const glm::vec3 moved = raptor->transform()->position() - before;
  // The dot product of the ground movement with the raptor's backward direction is positive when
  // it was pushed away from the player, who stood in front. Height is left out of this check.
  EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z),
                     -glm::vec2(raptor->transform()->forward().x, raptor->transform()->forward().z)),
            0.0f);
  // An enabled agent would keep steering the transform and pull the body back to the mesh.
  EXPECT_FALSE(raptor->GetComponent<Engine::NavMeshAgent>()->enabled());
  // The reference turns false once the object is destroyed, which makes the removal visible
  // without touching the raw pointer.
  Engine::Ref<Engine::GameObject> body(raptor);
  StepSeconds(4.0f);
  EXPECT_EQ(bites, bitesAtDeath);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(body) << "the destroy notifier removes the body";
}

TEST_F(CreaturesTest, AScaredVillagerRunsForTheExitWhenThePlayerComesClose) {
  BuildNavMesh();
  // The exit exists before the villager is spawned and carries the tag LevelExit, the one thing
  // here that marks it as an exit.
  Engine::GameObject* exit = Engine::GameObject::Create("Exit");
  exit->SetTag("LevelExit");
  exit->transform()->SetPosition({-17.0f, 0.0f, -17.0f});
  Engine::GameObject* villager = Spawn("Prefabs/Enemies/NPCForestScared", {10.0f, 0.0f, 10.0f}, 0.0f);
  ASSERT_NE(villager, nullptr);
  auto* machine = villager->GetComponent<Gameplay::Enemies::StateMachines::NPCScaredStateMachine>();
  MakePlayer({10.0f, 0.0f, 18.5f});
  StepSeconds(1.0f);
  EXPECT_FALSE(machine->IsCurrent<States::RunawayState>()) << "8.5 m away is not close";

  // Now 5 m away instead of 8.5 m, so the distance at which the villager takes fright must lie
  // between the two.
  MovePlayer({10.0f, 0.0f, 15.0f});
  ASSERT_TRUE(StepUntil([&] { return machine->IsCurrent<States::RunawayState>(); }, 0.3f));
  Engine::Ref<Engine::GameObject> alive(villager);
  const float start = Flat(villager->transform()->position(), exit->transform()->position());
  StepSeconds(2.0f);
  // Stops here if the villager is already gone, because the next line reads its transform.
  ASSERT_TRUE(alive);
  // The way to the exit is about 38 m. Coming 6 m closer in 2 s means an average of more than 3
  // m/s towards it, which aimless movement would not reach.
  EXPECT_LT(Flat(villager->transform()->position(), exit->transform()->position()), start - 6.0f);
  EXPECT_TRUE(StepUntil([&] { return !alive; }, 10.0f)) << "it leaves the level at the exit";
}

// Raptors patrol and fight and villagers flee around the pillar for a long seeded run: every
// agent stays on the mesh and out of the pillar.
TEST_F(CreaturesTest, AgentsStayOnTheMeshAndOutOfObstaclesOverALongRun) {
  MakePatrollingRaptor();
  ASSERT_NE(raptor, nullptr);
  // These raw pointers are read in every frame, so no creature may be removed during the run. That
  // is why the exit is out of reach: a villager arriving at it would be destroyed.
  std::vector<Engine::GameObject*> creatures{raptor};
  creatures.push_back(Spawn("Prefabs/Enemies/RaptorForest", {8.0f, 0.0f, -8.0f}, 90.0f, waypoints));
  Engine::GameObject* exit = Engine::GameObject::Create("Exit");
  exit->SetTag("LevelExit");
  exit->transform()->SetPosition({30.0f, 0.0f, 30.0f});  // off the floor: they run to its edge
  creatures.push_back(Spawn("Prefabs/Enemies/NPCForestScared", {3.0f, 0.0f, 3.0f}, 0.0f));
  Health* player = MakePlayer({0.0f, 0.0f, 4.0f});
  // Raptors may bite for the whole 90 s, and the player has to survive to keep them fighting.
  player->externalInvincibility = true;
  // The x size serves for both ground axes, so the test below treats the pillar as a square
  // centred on the origin.
  const float halfPillar = kPillarSize.x * 0.5f;
  int checked = 0;
  for (int frame = 0; frame < static_cast<int>(90.0f / kStep); ++frame) {
    // The player jumps every 500 frames: (-5, 5) at frame 0, (5, -4) at 500, (-5, -4) at 1000, (5,
    // 5) at 1500, and the pattern repeats after 3000. The jumps make the creatures change their
    // paths around the pillar.
    if (frame % 500 == 0) MovePlayer({frame % 1000 == 0 ? -5.0f : 5.0f, 0.0f, frame % 1500 == 0 ? 5.0f : -4.0f});
    Step();
    for (Engine::GameObject* creature : creatures) {
      auto* agent = creature->GetComponent<Engine::NavMeshAgent>();
      // An assertion, so a lost agent ends the test at its first bad frame instead of failing
      // again in all the later ones.
      ASSERT_TRUE(agent->isOnNavMesh()) << creature->name() << " at frame " << frame;
      const glm::vec3 p = creature->transform()->position();
      EXPECT_FALSE(std::abs(p.x) < halfPillar && std::abs(p.z) < halfPillar)
          << creature->name() << " inside the pillar at frame " << frame;
      Engine::NavMeshHit hit;
      // Asks the mesh itself as well: a point of it must lie within 0.3 m of the creature's
      // position, whatever the agent reports.
      EXPECT_TRUE(Engine::NavMesh::SamplePosition(p, hit, 0.3f, Engine::NavMesh::AllAreas));
      ++checked;
    }
  }
  // Guards against a loop that passes by checking nothing: three creatures in every frame must
  // have been examined.
  EXPECT_EQ(checked, 3 * static_cast<int>(90.0f / kStep));
}

// Every shipped creature dies the way its kind does: raptors and dogs knocked away, the big plant
// eaters on the spot; either way the level's enemy list drops it and the body goes.
TEST_F(CreaturesTest, EveryShippedCreatureDiesItsOwnWayLeavesTheListAndIsRemoved) {
  BuildNavMesh();
  // Almost 27 m from where the creatures appear. The player serves as the author of the killing
  // blow and is not there to be fought.
  Health* player = MakePlayer({0.0f, 0.0f, -15.0f});
  MakeWaypoint({10.0f, 0.0f, 10.0f});
  // The second member is the state's name as it appears in the log, so one loop can cover
  // creatures that die in different states.
  const struct {
    const char* path;
    const char* death;
  } kinds[] = {
      {"Prefabs/Enemies/RaptorForest", "PhysicalDeadState"},     {"Prefabs/Enemies/DogForest", "PhysicalDeadState"},
      {"Prefabs/Enemies/ParasaurForest", "DinosaurDeadState"},   {"Prefabs/Enemies/StegoForest", "DinosaurDeadState"},
      {"Prefabs/Enemies/RaptorTutorial", "PhysicalDeadState"},   {"Prefabs/Enemies/RaptorHub", "PhysicalDeadState"},
      {"Prefabs/Enemies/RaptorBattleZone", "PhysicalDeadState"}, {"Prefabs/Enemies/DogBattleZone", "PhysicalDeadState"},
      {"Prefabs/Enemies/RaptorMountain", "PhysicalDeadState"},   {"Prefabs/Enemies/DogMountain", "PhysicalDeadState"},
      {"Prefabs/Enemies/StegoMountain", "DinosaurDeadState"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.path);
    // A fresh capture for each kind keeps the lines of earlier creatures out of the count; several
    // kinds share the same dead state.
    Engine::LogCapture log;
    Engine::GameObject* creature = Spawn(kind.path, {10.0f, 0.0f, 10.0f}, 0.0f, waypoints);
    ASSERT_NE(creature, nullptr);
    // One frame lets the creature start up and enter the enemy list before it is killed.
    Step();
    auto* notifier = creature->GetComponent<Gameplay::Enemies::EnemyDeathNotifier>();
    ASSERT_TRUE(enemies->Contains(notifier->EnemyID()));
    creature->GetComponent<Health>()->AddHealth(-10000, player->transform(), 0.0f, true);
    EXPECT_EQ(log.Count(creature->name() + " enters the " + kind.death), 1);
    EXPECT_FALSE(enemies->Contains(notifier->EnemyID()));
    const Engine::Ref<Engine::GameObject> body(creature);
    // Long enough for both ways of dying. Each body is gone before the next kind is spawned on the
    // same spot.
    StepSeconds(4.0f);
    EXPECT_FALSE(body);
  }
}

TEST_F(CreaturesTest, AnAggressiveVillagerPatrolsNoticesThePlayerAndStrikesWithItsAxe) {
  MakeWaypoint({-10.0f, 0.0f, -10.0f});
  MakeWaypoint({-10.0f, 0.0f, 10.0f});
  BuildNavMesh();
  Engine::GameObject* villager = Spawn("Prefabs/Enemies/NPCForestAggressive", {-10.0f, 0.0f, -10.0f}, 0.0f, waypoints);
  ASSERT_NE(villager, nullptr);
  auto* machine = villager->GetComponent<Gameplay::Enemies::StateMachines::NPCAggressiveStateMachine>();
  // The machine is given one frame to enter its first state.
  Step();
  EXPECT_TRUE(machine->IsCurrent<States::PatrolState>());
  // 8 m ahead of the villager, on the line between its two waypoints and in the direction it
  // faces.
  Health* player = MakePlayer({-10.0f, 0.0f, -2.0f});
  ASSERT_TRUE(StepUntil([&] { return machine->IsCurrent<States::FightPlayerState>(); }, 0.3f));
  // The 6 s cover both the approach and the first strike. Any loss of health is enough; the amount
  // is left open.
  EXPECT_TRUE(StepUntil([&] { return player->GetCurrentHp() < player->GetMaxHp(); }, 6.0f));
}

// The older pair: a stroller walks its loop, the hunt takes over while a player is within its
// radius, and the stroll resumes once the player is gone.
TEST_F(CreaturesTest, AStrollerWalksItsLoopAndTheHuntTakesOverWhileAPlayerIsNear) {
  BuildNavMesh();
  using Common::DataStructures::NumberVariables::FloatReference;
  Engine::GameObject* creature = Engine::GameObject::Create("Stroller");
  // Inactive while it is put together, because the two behaviours refer to each other's parts and
  // must not wake up before the references, radii and waypoints are set.
  creature->SetActive(false);
  creature->transform()->SetPosition({-10.0f, 0.0f, -10.0f});
  auto* agent = creature->AddComponent<Engine::NavMeshAgent>();
  agent->speed = 3.0f;
  auto* hunting = creature->AddComponent<Gameplay::Enemies::AI::Hunting>();
  hunting->playersAlive = players;
  hunting->huntingRadius = FloatReference::Constant(6.0f);
  hunting->attentionRadiusIncreaseWhenSeeingPray = FloatReference::Constant(2.0f);
  hunting->navMeshAgent = agent;
  hunting->runningSpeed = FloatReference::Constant(5.0f);
  auto* strolling = creature->AddComponent<Gameplay::Enemies::AI::Strolling>();
  strolling->waypointRadius = FloatReference::Constant(0.5f);
  strolling->minChillDurationOnWaypoint = FloatReference::Constant(0.2f);
  strolling->maxChillDurationOnWaypoint = FloatReference::Constant(0.4f);
  strolling->strollingSpeed = FloatReference::Constant(3.0f);
  strolling->navMeshAgent = agent;
  // Strolling knows the hunt, and both drive the same agent. The agent's speed therefore tells
  // which one is in charge: 3 while strolling, 5 while hunting.
  strolling->hunting = hunting;
  std::vector<Engine::GameObject*> loop;
  for (glm::vec3 p : {glm::vec3(-10, 0, -10), glm::vec3(10, 0, -10), glm::vec3(10, 0, 10)}) {
    loop.push_back(MakeWaypoint(p));
  }
  strolling->SetWaypoints(loop);
  creature->SetActive(true);

  std::vector<int> visits;
  // Back at the start the creature has walked 20 + 20 + 28.3 m, about 23 s at 3 m/s, plus at most
  // 0.4 s of rest at each waypoint. The 40 s limit leaves ample room.
  for (int frame = 0; frame < static_cast<int>(40.0f / kStep) && visits.size() < 4; ++frame) {
    Step();
    // 0.6 m is just above the waypoint radius of 0.5 m, so a creature that stops at the edge of
    // that radius still counts as arrived.
    for (int i = 0; i < 3; ++i)
      if (Flat(loop[static_cast<std::size_t>(i)]->transform()->position(), creature->transform()->position()) < 0.6f &&
          (visits.empty() || visits.back() != i))
        visits.push_back(i);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0}));

  // 4 m away, inside the hunting radius of 6 m.
  MakePlayer(creature->transform()->position() + glm::vec3(4.0f, 0.0f, 0.0f));
  ASSERT_TRUE(StepUntil([&] { return hunting->IsHunting(); }, 0.2f));
  EXPECT_FLOAT_EQ(agent->speed, 5.0f);
  // At 5 m/s the creature could run 10 m in this time, enough to close the 4 m and stay near the
  // player.
  StepSeconds(2.0f);
  EXPECT_LT(Flat(creature->transform()->position(), playerHealth->transform()->position()), 1.5f);
  // Far outside the radius, even with the 2 m that the attention increase may add.
  MovePlayer({18.0f, 0.0f, 18.0f});
  ASSERT_TRUE(StepUntil([&] { return !hunting->IsHunting(); }, 0.2f));
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(agent->speed, 3.0f) << "strolling again";
}

// A flier climbs while it walks and lands when it stops; forbidding flight brings it down, and
// allowing it again while standing does not lift it off.
TEST_F(CreaturesTest, AFlierClimbsWhileMovingAndLandsWhenItStopsOrMayNotFly) {
  BuildNavMesh();
  using Common::DataStructures::NumberVariables::FloatReference;
  using Common::DataStructures::NumberVariables::NumericReference;
  Engine::GameObject* bird = Engine::GameObject::Create("Flier");
  // Kept inactive until the altitude and the speeds are set.
  bird->SetActive(false);
  auto* agent = bird->AddComponent<Engine::NavMeshAgent>();
  agent->speed = 4.0f;
  auto* notifier = bird->AddComponent<Gameplay::Enemies::NPC::NavMeshSpeedAnimationNotifier>();
  notifier->navMeshAgent = agent;
  // Equal to the agent's own speed, so walking at full pace counts as full speed for the notifier.
  notifier->fullSpeed = FloatReference::Constant(4.0f);
  auto* flying = bird->AddComponent<Gameplay::Enemies::NPC::NavMeshFlying>();
  flying->flyingAltitude = NumericReference::Memory(2.0f);
  flying->upSpeed = NumericReference::Memory(4.0f);
  flying->downSpeed = NumericReference::Memory(4.0f);
  bird->SetActive(true);
  Step();
  agent->SetDestination({15.0f, 0.0f, 0.0f});
  // Climbing 2 m at 4 m/s takes 0.5 s, and the rest is margin for gathering speed. The offset must
  // then be exactly 2, which shows that the climb stops at the altitude without overshooting.
  StepSeconds(1.5f);
  EXPECT_TRUE(flying->Flying());
  EXPECT_FLOAT_EQ(agent->baseOffset, 2.0f);
  // The destination still stands, so it is the ban on flying that brings the bird down here, not a
  // stop.
  flying->SetCanFly(false);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(agent->baseOffset, 0.0f);
  EXPECT_FALSE(flying->Flying());
  agent->ResetPath();
  // Dropping the path alone could leave some speed in the agent, and remaining movement would
  // count as a reason to fly once flight is allowed again.
  agent->SetVelocity(glm::vec3(0.0f));
  StepSeconds(1.0f);
  flying->SetCanFly(true);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(agent->baseOffset, 0.0f) << "standing still, it stays down";
  agent->SetDestination({-15.0f, 0.0f, 0.0f});
  StepSeconds(1.0f);
  // Half the altitude is enough: the agent first has to pick up speed from standing, so the exact
  // height after 1 s is left open.
  EXPECT_GT(agent->baseOffset, 1.0f) << "moving again, it climbs";
}

// A villager that goes starts the villager spawn timer again, so the next one comes a while later.
TEST_F(CreaturesTest, AVillagerThatGoesRestartsTheVillagerSpawnTimer) {
  // Behaviour can already run coroutines. This class only forwards to it, so that it can be passed
  // to TimerService as an ICoroutineRunner.
  class Runner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
  public:
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
      return Behaviour::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
  };
  auto* runner = Engine::GameObject::Create("Bootstrapper")->AddComponent<Runner>();
  auto timers = std::make_shared<Infrastructure::Services::Timer::TimerService>(*runner);
  auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
  Infrastructure::Services::ServiceRegistrator(*container)
      .RegisterSingle<Infrastructure::Services::Timer::ITimerService>(timers);
  // The context is shared by the whole process, so whatever an earlier test left in it is cleared
  // before this container goes in.
  Infrastructure::Services::ServiceContext::Reset();
  Infrastructure::Services::ServiceContext::Initialize(container);
  // Clears the context on every way out of the test, so that later tests do not find this
  // container.
  struct ContextReset {
    ~ContextReset() { Infrastructure::Services::ServiceContext::Reset(); }
  } resetAtEnd;
  // The timer is keyed by the type NPCController, the same key that is used below to read the
  // remaining time.
  timers->StartTimer<Gameplay::Enemies::NPC::NPCController>(10.0f, [] {});
  BuildNavMesh();
  Engine::GameObject* villager = Spawn("Prefabs/Enemies/NPCForestNeutral", {5.0f, 0.0f, 5.0f}, 0.0f);
  StepSeconds(6.0f);
  // 10 s minus the 6 s that passed leaves 4 s, so the arrival of a villager does not restart the
  // timer.
  EXPECT_NEAR(
      timers->GetRemainingTime(Infrastructure::Services::Timer::KeyType::Of<Gameplay::Enemies::NPC::NPCController>()),
      4.0f, 0.1f);
  // Removed on the spot with no frame in between, so the full 10 s read next can only come from a
  // restart during the removal.
  Engine::DestroyImmediate(villager);
  EXPECT_NEAR(
      timers->GetRemainingTime(Infrastructure::Services::Timer::KeyType::Of<Gameplay::Enemies::NPC::NPCController>()),
      10.0f, 0.1f);
  Infrastructure::Services::ServiceContext::Reset();
}

// Bad input: what is missing is named, and the creature stands where it is.
TEST_F(CreaturesTest, AMachineWithoutItsStatesAndAnAgentOffTheMeshAreNamedAndStayIdle) {
  Engine::LogCapture log;
  Engine::GameObject* stub = Engine::GameObject::Create("Stub");
  stub->SetActive(false);
  // The machine gets neither a Health nor any state. Both gaps must be logged, so the first one
  // found must not end the checks.
  stub->AddComponent<DinosaurStateMachine>();
  stub->SetActive(true);
  Step();
  EXPECT_TRUE(log.Contains("DinosaurStateMachine on 'Stub' has no Health; the creature stays idle"));
  EXPECT_TRUE(log.Contains("DinosaurStateMachine on 'Stub' has no PatrolState; the creature stays idle"));
  // With no state to enter, the machine stays without a current one, which is what standing idle
  // means here.
  EXPECT_EQ(stub->GetComponent<DinosaurStateMachine>()->CurrentState(), nullptr);

  // No mesh is built: the patroller reports itself once and does not move.
  MakeWaypoint({5.0f, 0.0f, 0.0f});
  Engine::GameObject* lost = Spawn("Prefabs/Enemies/RaptorForest", {0.0f, 0.0f, 10.0f}, 0.0f, waypoints);
  ASSERT_NE(lost, nullptr);
  StepSeconds(5.0f);
  // Exactly one line in 5 s: the message must not be repeated in every frame.
  EXPECT_EQ(log.Count("'" + lost->name() + "' is off the navigation mesh; it stays where it is"), 1);
  // Compared exactly, since even a small drift would mean that something still moves the creature.
  EXPECT_EQ(lost->transform()->position(), glm::vec3(0.0f, 0.0f, 10.0f));

  // An empty waypoint list: it says so and stands.
  Engine::GameObject* idle = Spawn("Prefabs/Enemies/RaptorForest", {0.0f, 0.0f, -10.0f}, 0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(log.Contains("Patrolling on '" + idle->name() + "' has no waypoints; it stays where it is"));
  // The patrol switches itself off, so it does not look for a waypoint in the empty list again.
  EXPECT_FALSE(idle->GetComponent<Gameplay::Enemies::NPC::Patrolling>()->enabled());
}

TEST(KickVectorTest, AwayFromTheKillerTiltedUpOrAnyWayAlongTheGroundWhenTheyCoincide) {
  // A fixed seed makes the random direction, needed when killer and creature coincide, the same in
  // every run.
  Engine::Random random(3);
  using States::PhysicalDeadState;
  const glm::vec3 away = PhysicalDeadState::KickVector({0, 0, 5}, {0, 0, 0}, 7.0f, 30.0f, random);
  EXPECT_NEAR(glm::length(away), 7.0f, 1e-4f);
  EXPECT_NEAR(away.x, 0.0f, 1e-5f);
  EXPECT_NEAR(away.z, 7.0f * std::cos(glm::radians(30.0f)), 1e-3f);
  EXPECT_NEAR(away.y, 3.5f, 1e-3f);
  // Height is left out of the direction.
  const glm::vec3 below = PhysicalDeadState::KickVector({3, 0, 0}, {0, -4, 0}, 7.0f, 30.0f, random);
  // The killer stands 3 m to the side and 4 m lower, and the kick still goes straight along +x.
  EXPECT_NEAR(below.z, 0.0f, 1e-5f);
  EXPECT_GT(below.x, 0.0f);
  // In both cases the offset along the ground is zero, once at the same point and once 7 m higher,
  // so there is no direction to normalise and a random one has to stand in.
  for (glm::vec3 killer : {glm::vec3(1, 2, 3), glm::vec3(1, 9, 3)}) {
    const glm::vec3 any = PhysicalDeadState::KickVector({1, 2, 3}, killer, 7.0f, 30.0f, random);
    // A normalised zero vector would give NaN and fail this check. The direction itself is random
    // and is not checked.
    EXPECT_NEAR(glm::length(any), 7.0f, 1e-4f) << "killer on or straight above the creature";
    EXPECT_NEAR(any.y, 3.5f, 1e-3f);
  }
}

}  // namespace
