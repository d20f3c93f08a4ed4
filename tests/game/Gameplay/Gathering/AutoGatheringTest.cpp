// Automatic gathering on the real frame loop: choosing targets, walking to them, pausing for the
// joystick, re-targeting on a kill, the enemy watch and turning itself off on an empty level.
#include <gtest/gtest.h>

#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Player/Player.h"
#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

// Ten steps cover 1 m, which is what the walking tests count on when they turn steps into
// distance.
constexpr float kRunningForce = 0.1f;  // metres per physics step
constexpr float kHitStop = 2.0f;
constexpr float kKickStop = 1.5f;  // beyond the trunk's half width plus the capsule's radius
constexpr float kProtect = 4.0f;

// Builds a player that walks with real movement parts, and leaves gathering off: each test
// switches it on once its trees and enemies stand. The lists, the event, the mover and the rotator
// belong to the fixture and are handed to the components by address.
class AutoGatheringTest : public SourcesFixture {
protected:
  AutoGatheringTest() {
    offEvent.SetName("AutoGatheringOff");
    offEvent.AddListener(&offCounter);
    rotator.permanentStartingRotation = 90.0f;
    player = Engine::GameObject::Create("Player");
    player->SetActive(false);
    // Enemies are placed at this same height of 1.08, so their distance to the player is purely
    // horizontal.
    player->transform()->SetPosition({0.0f, 1.08f, 0.0f});
    controller = player->AddComponent<Engine::CharacterController>();
    playerHealth = AddHealth(player);
    move = player->AddComponent<Gameplay::Player::PlayerMove>();
    move->mover = &mover;
    move->rotator = &rotator;
    move->runningForce = NumericReference::Constant(kRunningForce);
    // Without gravity the height stays fixed, and the tests can judge a walk by x and z alone.
    move->gravityForce = NumericReference::Constant(0.0f);
    move->characterController = controller;
    gathering = player->AddComponent<G::AutoGathering>();
    gathering->movement = move;
    gathering->health = playerHealth;
    gathering->hitStoppingDistance = FloatReference::Constant(kHitStop);
    gathering->kickStoppingDistance = FloatReference::Constant(kKickStop);
    gathering->levelResourceSourcesRemaining = &resourcesLeft;
    gathering->levelEnemiesRemaining = &enemiesLeft;
    gathering->protectSelfDistance = FloatReference::Constant(kProtect);
    gathering->onAutoGatheringOff = &offEvent;
    // Counts arrivals, so a test can tell one announcement from one repeated on every step at the
    // target.
    gathering->OnReached.AddListener([this] { ++reachedCount; });
    player->SetActive(true);
  }
  // offCounter is declared after offEvent and so is destroyed first. Removing it here keeps the
  // event from holding a pointer to a dead listener.
  ~AutoGatheringTest() override { offEvent.RemoveListener(&offCounter); }

  // An enemy the level lists, with the id the enemy systems would give it.
  Health* ListedEnemy(glm::vec3 position, const std::string& name = "Raptor") {
    // The id is also kept in enemyIds, so that a test can later take the enemy off the list or put
    // it back with enemyIds.back(), the one listed last.
    Health* enemy = MakeEnemy(position, name);
    enemyIds.emplace_back(TargetType::CreatureSmall, enemy->gameObject()->GetInstanceID(), enemy->transform());
    enemiesLeft.Add(enemyIds.back());
    return enemy;
  }
  // Steps with the joystick deflected (the movement's per-step notification).
  void Steer(int steps) {
    // The event is raised before each step and the player is not moved by it. A test that needs
    // the player carried elsewhere sets the position itself.
    for (int i = 0; i < steps; ++i) {
      move->onPlayerMovedByJoystick.Invoke();
      Step();
    }
  }
  [[nodiscard]] glm::vec3 PlayerPosition() const { return player->transform()->position(); }
  [[nodiscard]] Engine::Transform* Target() const { return gathering->currentTarget.Get(); }

  RuntimeListTargetIDs enemiesLeft;
  std::vector<TargetID> enemyIds;
  Common::GameEvents::GameEvent offEvent;
  RaiseCounter offCounter;
  Gameplay::Movement::MoverSimple mover;
  Gameplay::Movement::RotatorByVelocity rotator;
  Engine::GameObject* player = nullptr;
  Engine::CharacterController* controller = nullptr;
  Health* playerHealth = nullptr;
  Gameplay::Player::PlayerMove* move = nullptr;
  G::AutoGathering* gathering = nullptr;
  int reachedCount = 0;
};

TEST_F(AutoGatheringTest, IsOffWhenThePlayerIsCreated) {
  // The tree is there so that staying off cannot be put down to an empty level.
  MakeTree({0, 0, 5});
  Step(5);
  EXPECT_FALSE(gathering->enabled());
  EXPECT_EQ(Target(), nullptr);
  EXPECT_NEAR(PlayerPosition().z, 0.0f, 1e-4f);
}

TEST_F(AutoGatheringTest, WalksToTheClosestSourceAndStopsWithinReach) {
  Tree near = MakeTree({0, 0, 5}, PickupType::Wood, "Near");
  MakeTree({0, 0, -8}, PickupType::Wood, "Far");
  Step();
  // The sources must be listed before this call, because it picks a target at once and switches
  // itself off when nothing is left to gather.
  gathering->SetEnabled(true);
  EXPECT_TRUE(gathering->enabled());
  EXPECT_EQ(Target(), near.object->transform());
  Step(10);
  EXPECT_NEAR(PlayerPosition().z, 10 * kRunningForce, 0.05f) << "a full-deflection step per physics step";
  // With the first ten this makes 110 steps, enough for 11 m. The player needs only about 35 to
  // reach z = 3.5, so the rest show that it stands still there and announces its arrival just
  // once.
  Step(100);
  // Nothing is in the hit cone (no vision wired), so it stops at the kick distance.
  EXPECT_NEAR(PlayerPosition().z, 5.0f - kKickStop, kRunningForce + 0.01f);
  EXPECT_TRUE(gathering->reached());
  EXPECT_EQ(reachedCount, 1);
}

TEST_F(AutoGatheringTest, AKilledTreeHandsOverToTheNextClosestAtOnce) {
  Tree first = MakeTree({0, 0, 3}, PickupType::Wood, "First");
  Tree second = MakeTree({4, 0, 0}, PickupType::Wood, "Second");
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), first.object->transform());
  // Takes all hit points in one blow. No step follows before the check, so the new target must be
  // chosen within this call.
  Hit(*first.health, kMaxHp);
  // The tree left the list before re-targeting ran, so the choice is the other tree.
  EXPECT_EQ(Target(), second.object->transform());
}

TEST_F(AutoGatheringTest, ATreeBroughtToZeroInsideItsAfterHitWindowStillBreaksAndHandsOver) {
  // A falling tree's percentage damage can land inside the window a chop opened: the hit points
  // reach 0 without a reaction, and the scanners skip a health at 0 from then on.
  Tree first = MakeTree({0, 0, 3}, PickupType::Wood, "First");
  Tree second = MakeTree({4, 0, 0}, PickupType::Wood, "Second");
  // The first hit opens a one-second window, and everything up to the last check happens inside it
  // because no time is stepped.
  first.health->invincibilityAfterHitInSeconds = FloatReference::Constant(1.0f);
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), first.object->transform());
  Hit(*first.health, 10);
  ASSERT_TRUE(first.health->IsInvincible());
  // -1.0 is the whole maximum. It brings the hit points to 0 even though the health is inside its
  // window, and the tree must still break exactly once and leave the list.
  first.health->AddHealthByPercentage(-1.0f, attacker());
  EXPECT_EQ(first.health->GetCurrentHp(), 0);
  EXPECT_EQ(destroyedCalls, 1) << "the tree broke";
  EXPECT_EQ(resourcesLeft.Count(), 1);
  EXPECT_EQ(Target(), second.object->transform());
}

// The player dies here from a real loss of all its hit points, not from a direct call to Die, so
// the link from its health to its death is covered too.
TEST_F(AutoGatheringTest, ADeadPlayerStandsStillAndWalksOnAfterItsRevival) {
  Gameplay::Levels::TimeStopper::Reset();
  auto* life = player->AddComponent<Gameplay::Player::Player>();
  life->health = playerHealth;
  Tree tree = MakeTree({0, 0, 8});
  Step();
  gathering->SetEnabled(true);
  Step(10);
  // About 1 m after ten steps. This is the position the dead player must keep.
  const float walked = PlayerPosition().z;
  ASSERT_GT(walked, 0.5f);
  const float yaw = player->transform()->eulerAngles().y;

  Hit(*playerHealth, kMaxHp);
  ASSERT_TRUE(life->IsDead());
  StepSeconds(2.5f);
  EXPECT_NEAR(PlayerPosition().z, walked, 1e-4f) << "automatic gathering walks no dead player";
  move->CharacterMove({1.0f, 0.0f, 0.0f});  // nor does anything else that moves it
  move->CharacterRotate({1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(PlayerPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, yaw, 1e-3f);
  EXPECT_EQ(Target(), tree.object->transform()) << "the target is kept for the revival";

  life->Revive();
  Step(10);
  EXPECT_GT(PlayerPosition().z, walked + 0.5f) << "walking on after the revival";
  Gameplay::Levels::TimeStopper::Reset();
}

// A tie goes to the enemy, and a tree wins only when it is strictly closer, here at 4.9 m against
// 5 m.
TEST_F(AutoGatheringTest, ATreeAndAnEnemyAtTheSameDistanceGiveTheEnemy) {
  struct Case {
    const char* name;
    glm::vec3 tree;
    glm::vec3 enemy;
    bool expectTree;
  };
  const Case cases[] = {
      {"equal distance", {0, 0, 5}, {5, 1.08f, 0}, false},
      {"tree strictly closer", {0, 0, 4.9f}, {5, 1.08f, 0}, true},
      {"enemy closer", {0, 0, 6}, {5, 1.08f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree = MakeTree(c.tree);
    // Left at height 0, the tree would be sqrt(25 + 1.08 * 1.08) = 5.12 m away and the enemy would
    // win without any tie. Lifted to the player's height, both are exactly 5 m away.
    tree.object->transform()->SetPosition(c.tree + glm::vec3(0, 1.08f, 0));  // same height as the player
    Health* enemy = ListedEnemy(c.enemy);
    Step();
    gathering->SetEnabled(true);
    EXPECT_EQ(Target(), c.expectTree ? tree.object->transform() : enemy->transform());
    // Each case clears up after itself in this order: gathering lets go of its target, the id
    // leaves the list, and only then are the objects destroyed. The next case then chooses between
    // its own pair alone.
    gathering->SetEnabled(false);
    enemiesLeft.Remove(enemyIds.back());
    Engine::DestroyImmediate(tree.object);
    Engine::DestroyImmediate(enemy->gameObject());
    Step();
  }
}

TEST_F(AutoGatheringTest, AnEmptyLevelTurnsItOffAtOnceAndAnnouncesItASecondLater) {
  // Neither sources nor enemies are listed, so the call ends with gathering off again and only the
  // announcement is left to come.
  gathering->SetEnabled(true);
  EXPECT_FALSE(gathering->enabled());
  StepSeconds(0.9f);
  EXPECT_EQ(offCounter.raised, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(offCounter.raised, 1);
  // A further two seconds show that the announcement is made once and does not repeat.
  StepSeconds(2.0f);
  EXPECT_EQ(offCounter.raised, 1);
}

TEST_F(AutoGatheringTest, TheLastTreeFallingTurnsItOff) {
  Tree last = MakeTree({0, 0, 3});
  Step();
  gathering->SetEnabled(true);
  Hit(*last.health, kMaxHp);
  // Checked without a step in between: the fall of the last source switches gathering off within
  // the hit itself.
  EXPECT_FALSE(gathering->enabled());
  EXPECT_EQ(Target(), nullptr);
  StepSeconds(1.1f);
  EXPECT_EQ(offCounter.raised, 1);
}

TEST_F(AutoGatheringTest, SteeringPausesItHalfASecondThenItHeadsForWhatIsClosestThen) {
  Tree ahead = MakeTree({0, 0, 5}, PickupType::Wood, "Ahead");
  Tree behind = MakeTree({0, 0, -7}, PickupType::Wood, "Behind");
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), ahead.object->transform());
  Step(5);
  Steer(3);
  EXPECT_TRUE(gathering->gatheringDelayed());
  // The thumb carried the player towards the other tree.
  player->transform()->SetPosition({0.0f, 1.08f, -3.0f});
  // From z = -3 the tree ahead is 8 m away and the one behind 4 m. The closest source has changed,
  // yet the old target must stay until the pause ends.
  const glm::vec3 released = PlayerPosition();
  // Just under half a second after the last steering step. The 0.1 s added below brings it to 0.54
  // s and ends the pause.
  StepSeconds(0.44f);
  EXPECT_TRUE(gathering->gatheringDelayed());
  EXPECT_NEAR(glm::distance(PlayerPosition(), released), 0.0f, 1e-3f) << "standing still while paused";
  EXPECT_EQ(Target(), ahead.object->transform());
  StepSeconds(0.1f);
  EXPECT_FALSE(gathering->gatheringDelayed());
  EXPECT_EQ(Target(), behind.object->transform());
  Step(5);
  EXPECT_LT(PlayerPosition().z, released.z);
}

TEST_F(AutoGatheringTest, EverySteeringStepRestartsThePause) {
  MakeTree({0, 0, 6});
  Step();
  gathering->SetEnabled(true);
  // The five rounds last 1.5 s, three times the pause, but no gap between two steering steps
  // exceeds 0.3 s. The pause would be over by now if it were timed from the first one.
  for (int i = 0; i < 5; ++i) {
    Steer(1);
    StepSeconds(0.3f);  // under 0.5 s between steering steps
  }
  EXPECT_TRUE(gathering->gatheringDelayed());
  // Now about 0.6 s have passed since the last steering step, so the pause is over.
  StepSeconds(0.3f);
  EXPECT_FALSE(gathering->gatheringDelayed());
}

TEST_F(AutoGatheringTest, TurningOffStopsThePauseAndForgetsTheTarget) {
  MakeTree({0, 0, 6});
  Step();
  gathering->SetEnabled(true);
  Steer(1);
  // Switched off in the middle of a pause, which must end with it and not run on to pick a target
  // later.
  gathering->SetEnabled(false);
  EXPECT_FALSE(gathering->gatheringDelayed());
  EXPECT_EQ(Target(), nullptr);
  Steer(2);
  EXPECT_FALSE(gathering->gatheringDelayed()) << "the joystick is not listened to while off";
  const glm::vec3 at = PlayerPosition();
  StepSeconds(1.0f);
  EXPECT_NEAR(glm::distance(PlayerPosition(), at), 0.0f, 1e-3f);
}

TEST_F(AutoGatheringTest, AnAttackerWithHealthBecomesTheTarget) {
  Tree tree = MakeTree({0, 0, 3});
  // At 6 m it is twice as far as the tree and missing from the list, so neither a scan nor the
  // watch could choose it. Only its hit on the player can.
  Health* raptor = MakeEnemy({-6, 1.08f, 0});  // not even listed
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), tree.object->transform());
  auto* rock = Engine::GameObject::Create("FallingRock");  // an author without health is ignored
  playerHealth->AddHealth(-1, rock->transform(), 0.0f, true);
  EXPECT_EQ(Target(), tree.object->transform());
  StepSeconds(0.1f);
  playerHealth->AddHealth(-1, raptor->transform(), 0.0f, true);
  EXPECT_EQ(Target(), raptor->transform());
}

// The watch looks at once and then every 10 s; an enemy within protectSelfDistance takes over.
TEST_F(AutoGatheringTest, TheEnemyWatchTakesOverWhenAnEnemyComesClose) {
  Tree tree = MakeTree({0, 0, 2});
  // At 20 m it is far outside the protect distance, so the watch's first look finds nothing.
  Health* raptor = ListedEnemy({20, 1.08f, 0});
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), tree.object->transform());
  StepSeconds(1.0f);
  // The raptor sneaks up while the player chops.
  raptor->transform()->SetPosition(PlayerPosition() + glm::vec3(kProtect - 0.5f, 0, 0));
  // This makes 9 s since gathering was switched on, still before the second look at 10 s. The next
  // 1.2 s go past it.
  StepSeconds(8.0f);
  EXPECT_EQ(Target(), tree.object->transform()) << "not before the next check";
  StepSeconds(1.2f);
  // The raptor stands 3.5 m away while the tree is only about 1.5 m away. The watch therefore puts
  // a near enemy before a closer source, unlike the ordinary choice by distance.
  EXPECT_EQ(Target(), raptor->transform());
}

TEST_F(AutoGatheringTest, TheEnemyWatchIgnoresEnemiesBeyondTheProtectDistance) {
  Tree tree = MakeTree({0, 0, 2});
  // Half a metre outside the protect distance of 4 m, and farther than the tree, so neither rule
  // picks it.
  Health* raptor = ListedEnemy({kProtect + 0.5f, 1.08f, 0});
  Step();
  gathering->SetEnabled(true);
  ASSERT_EQ(Target(), tree.object->transform()) << "the tree is closer";
  // Stays in place beside the player (which stopped at the tree) but outside the distance.
  StepSeconds(11.0f);
  // The player has walked a little since the start, so the raptor is set at exactly 4.5 m from
  // where it stands now. The look at 20 s falls within the 10 s that follow.
  raptor->transform()->SetPosition(PlayerPosition() + glm::vec3(kProtect + 0.5f, 0, 0));
  StepSeconds(10.0f);
  EXPECT_EQ(Target(), tree.object->transform());
}

TEST_F(AutoGatheringTest, TheEnemyWatchEndsWhenTheListIsEmptyAndARestartBringsItBack) {
  Tree tree = MakeTree({0, 0, 2});
  Health* raptor = ListedEnemy({30, 1.08f, 0});
  Step();
  gathering->SetEnabled(true);
  // The tree is still listed, so gathering itself stays on and only the watch has nothing left to
  // look for.
  enemiesLeft.Remove(enemyIds.back());
  StepSeconds(10.5f);  // the check at 10 s finds the list empty and ends the watch
  enemiesLeft.Add(enemyIds.back());
  raptor->transform()->SetPosition(PlayerPosition() + glm::vec3(1.0f, 0, 0));
  // Two full periods with the raptor listed again and only 1 m away: a watch still running would
  // have switched to it.
  StepSeconds(20.0f);
  EXPECT_EQ(Target(), tree.object->transform()) << "no watch runs any more";
  // Putting an enemy back on the list does not start the watch again; gathering has to be switched
  // off and on for that. At 1 m the raptor is also closer than the tree, so the choice by distance
  // favours it as well.
  gathering->SetEnabled(false);
  gathering->SetEnabled(true);  // the restarted watch checks at once
  EXPECT_EQ(Target(), raptor->transform());
}

}  // namespace
}  // namespace SourcesTesting
