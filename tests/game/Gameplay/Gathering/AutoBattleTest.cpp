// Turning towards an attacker for one second, and the cases in which the player does not turn.
#include <gtest/gtest.h>

#include "game/Gameplay/Gathering/AutoBattle.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"
#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

// Records every turn request and snaps to it, so the test sees direction and timing.
class RecordingRotator final : public Gameplay::Movement::Rotator {
public:
  // A zero velocity is counted and recorded but not applied, since it has no direction to face.
  void Rotate(Engine::Transform* agent, glm::vec3 velocity) const override {
    ++calls;
    last = velocity;
    if (agent && glm::length(velocity) > 0.0f) agent->SetForward(velocity);
  }
  // The recorded values are mutable because Rotate is const in the interface and still has to
  // write them.
  mutable int calls = 0;
  mutable glm::vec3 last{0.0f};
};

// The player is built inactive and switched on only after every reference is set, so its
// components never run half wired. The attacker is a bare transform: a hit needs its position and
// nothing else of it.
class AutoBattleTest : public SourcesFixture {
protected:
  AutoBattleTest() {
    player = Engine::GameObject::Create("Player");
    player->SetActive(false);
    playerHealth = AddHealth(player);
    move = player->AddComponent<Gameplay::Player::PlayerMove>();
    // No ground is built here, so gravity is set to zero to keep the player at its height.
    move->gravityForce = NumericReference::Constant(0.0f);
    eyes = player->AddComponent<Gameplay::Vision::VisualInputToAnimationPlayer>();
    battle = player->AddComponent<G::AutoBattle>();
    battle->movement = move;
    battle->health = playerHealth;
    battle->rotator = &rotator;
    battle->visualInputToAnimation = eyes;
    player->SetActive(true);
    Step();
    raptor = Engine::GameObject::Create("Raptor")->transform();
    // The attacker stands 3 m higher on purpose. The plain unit vector towards it would have x = 5
    // / 5.83 = 0.86, so an expected x of 1 and y of 0 prove that the height is dropped before
    // normalising.
    raptor->SetPosition({5.0f, 3.0f, 0.0f});
  }
  // Takes one hit point in the attacker's name. The author passed along is what gives the turn its
  // direction.
  void HitBy(Engine::Transform* author) { playerHealth->AddHealth(-1, author, 0.0f, true); }

  RecordingRotator rotator;
  Engine::GameObject* player = nullptr;
  Health* playerHealth = nullptr;
  Gameplay::Player::PlayerMove* move = nullptr;
  Gameplay::Vision::VisualInputToAnimationPlayer* eyes = nullptr;
  G::AutoBattle* battle = nullptr;
  Engine::Transform* raptor = nullptr;
};

TEST_F(AutoBattleTest, AHitTurnsThePlayerTowardsTheAttackerForOneSecond) {
  EXPECT_FALSE(battle->enabled()) << "idle until hit";
  Step(5);
  EXPECT_EQ(rotator.calls, 0);
  HitBy(raptor);
  EXPECT_TRUE(battle->enabled());
  EXPECT_NEAR(battle->rotationTarget().x, 1.0f, 1e-5f) << "horizontal unit vector";
  EXPECT_NEAR(battle->rotationTarget().y, 0.0f, 1e-5f);
  Step(2);
  EXPECT_GT(rotator.calls, 0);
  EXPECT_NEAR(player->transform()->forward().x, 1.0f, 1e-4f);
  // Together with the two steps before, this stays just under the full second, and the 0.2 s that
  // follow go past it.
  StepSeconds(0.9f);
  EXPECT_TRUE(battle->enabled());
  StepSeconds(0.2f);
  EXPECT_FALSE(battle->enabled());
  const int calls = rotator.calls;
  Step(10);
  EXPECT_EQ(rotator.calls, calls) << "no turning once the second is over";
}

TEST_F(AutoBattleTest, ADeadPlayerIsNotTurnedAndTurnsAgainAfterItsRevival) {
  // The time stopper is reached through a static call, so it is reset at both ends to keep a stop
  // caused by the death out of other tests.
  Gameplay::Levels::TimeStopper::Reset();
  auto* life = player->AddComponent<Gameplay::Player::Player>();
  life->health = playerHealth;
  HitBy(raptor);
  ASSERT_TRUE(battle->enabled());
  // Die is called directly, so the health keeps nearly all its hit points. The later hit is
  // therefore ignored because the player is dead, not because its health is empty.
  life->Die();
  const int calls = rotator.calls;
  Step(10);
  EXPECT_EQ(rotator.calls, calls) << "a turn under way stops at the death";
  // Longer than one whole turn, so the first turn cannot be mistaken for one started by the next
  // hit.
  StepSeconds(1.1f);
  HitBy(raptor);
  Step(10);
  EXPECT_EQ(rotator.calls, calls) << "a hit on the dead player turns nothing";

  life->Revive();
  // Again longer than a turn, so the rotation counted below can only come from the hit after the
  // revival.
  StepSeconds(1.1f);
  HitBy(raptor);
  Step(2);
  EXPECT_GT(rotator.calls, calls);
  Gameplay::Levels::TimeStopper::Reset();
}

TEST_F(AutoBattleTest, ANewHitRestartsTheTurnTowardsTheNewAttacker) {
  HitBy(raptor);
  StepSeconds(0.8f);
  auto* second = Engine::GameObject::Create("Second")->transform();
  // Straight behind the player, which gives the direction (0, 0, -1), at a right angle to the
  // first attacker.
  second->SetPosition({0.0f, 0.0f, -5.0f});
  HitBy(second);
  EXPECT_NEAR(battle->rotationTarget().z, -1.0f, 1e-5f);
  // By now 1.6 s have passed since the first hit but only 0.8 s since the second. A turn still
  // timed from the first hit would be over.
  StepSeconds(0.8f);
  EXPECT_TRUE(battle->enabled()) << "the new turn lasts its own full second";
  StepSeconds(0.3f);
  EXPECT_FALSE(battle->enabled());
}

TEST_F(AutoBattleTest, SteeringOrAnEnemyAheadLeavesThePlayerAlone) {
  // Raises the movement's joystick event without moving the player. While the delay it starts is
  // running, a hit is ignored.
  move->onPlayerMovedByJoystick.Invoke();
  EXPECT_TRUE(battle->reactionDelayed());
  HitBy(raptor);
  EXPECT_FALSE(battle->enabled());
  StepSeconds(0.56f);
  EXPECT_FALSE(battle->reactionDelayed());
  eyes->enemyAhead = true;
  HitBy(raptor);
  EXPECT_FALSE(battle->enabled());
  eyes->enemyAhead = false;
  Step();
  HitBy(raptor);
  EXPECT_TRUE(battle->enabled());
}

TEST_F(AutoBattleTest, StopRotationAndStopGatheringDelayEndTheirStatesAtOnce) {
  HitBy(raptor);
  battle->StopRotation();
  EXPECT_FALSE(battle->enabled());
  // Long enough for the stopped turn's second to run out, which shows that nothing left of it
  // changes the state later.
  StepSeconds(1.5f);
  EXPECT_FALSE(battle->enabled());
  battle->DelayAutoGathering();
  // The delay is cancelled before any time passes, so the hit below is accepted only if
  // StopGatheringDelay really cleared it.
  battle->StopGatheringDelay();
  EXPECT_FALSE(battle->reactionDelayed());
  HitBy(raptor);
  EXPECT_TRUE(battle->enabled());
}

}  // namespace
}  // namespace SourcesTesting
