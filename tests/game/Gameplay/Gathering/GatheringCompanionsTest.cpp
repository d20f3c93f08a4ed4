// Two small gathering companions on real physics: the one light vibration of a first landing on the
// floor, and the short-lived trigger that throws noticed intruders back to a spot.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Gathering/ObjectPushAway.h"
#include "game/Gameplay/Gathering/VibrateOnGroundTouch.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"

namespace {

namespace Layers = Common::ConstantsAndEnums::Layers;
using Common::ConstantsAndEnums::MyHapticTypes;
using Gameplay::Gathering::ObjectPushAway;
using Gameplay::Gathering::VibrateOnGroundTouch;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Counts the collisions its object starts, so a test knows a landing really happened.
class LandingCounter final : public Engine::Behaviour {
public:
  void OnCollisionEnter(const Engine::Collision&) override { ++landings; }
  int landings = 0;
};

// Shared ground for both companions: vibrations go to a recorder instead of a real device, and
// objects live in a world that moves only when a test steps it. The recorder is declared before
// the world, so it is destroyed after it.
class CompanionFixture : public ::testing::Test {
protected:
  CompanionFixture() { Harbinvale::MyVibration::SetDevice(&haptics); }
  // The destructor body runs before the members are destroyed, so the static device pointer is
  // cleared while the recorder still exists. The layer collision matrix is also static and would
  // otherwise carry changes into the next test.
  ~CompanionFixture() override {
    Harbinvale::MyVibration::SetDevice(nullptr);
    Engine::Physics::ResetLayerCollisionMatrix();
  }

  void Frames(int n) { world.StepFrames(n, kStep); }

  // A 6 m ground slab on `layer` whose top face is at y = 0, centred at x.
  Engine::GameObject* MakeGround(float x, int layer) {
    auto* ground = Engine::GameObject::Create("Ground");
    ground->SetLayer(layer);
    // The slab is 1 m thick, so its centre at -0.5 puts the top face at -0.5 + 0.5 = 0.
    ground->transform()->SetPosition({x, -0.5f, 0.0f});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({6.0f, 1.0f, 6.0f});
    return ground;
  }

  Harbinvale::RecordingHaptics haptics;
  Engine::World world;
};

// ---- VibrateOnGroundTouch

struct Faller {
  // Plain pointers to one ball and two of its components, handed around for convenience; nothing
  // here deletes them.
  Engine::GameObject* object;
  VibrateOnGroundTouch* vibrate;
  LandingCounter* counter;
};

class VibrateOnGroundTouchTest : public CompanionFixture {
protected:
  // A dynamic ball on `layer`, held 1.5 m above x.
  Faller MakeFaller(float x, int layer = Layers::Default.index) {
    auto* ball = Engine::GameObject::Create("Ball");
    ball->SetLayer(layer);
    ball->transform()->SetPosition({x, 1.5f, 0.0f});
    // With a radius of 0.25 the underside starts at 1.25 m, clear of a slab whose top is at 0.
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Engine::Rigidbody>();
    return {ball, ball->AddComponent<VibrateOnGroundTouch>(), ball->AddComponent<LandingCounter>()};
  }

  // Lifts the ball 1.5 m above x at rest and lets it fall until it has landed once more.
  void DropAgain(const Faller& f, float x) {
    // Taken before the lift, so only a landing that happens after it can end the wait; earlier
    // landings are already in the count.
    const int before = f.counter->landings;
    f.object->transform()->SetPosition({x, 1.5f, 0.0f});
    // Clears the speed left from the previous fall, so each drop starts from rest.
    f.object->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    // A failed ASSERT returns from this helper only, not from the calling test, which runs on to
    // its own checks.
    ASSERT_TRUE(world.StepUntil([&] { return f.counter->landings > before; }, 200)) << "the ball did not land";
    // The extra 0.4 s lets the ball settle, so a late vibration or a small bounce would still show
    // in the checks that follow.
    Frames(20);
  }
};

TEST_F(VibrateOnGroundTouchTest, TheFirstLandingOnTheFloorVibratesOnceAndLaterLandingsAreSilent) {
  MakeGround(0.0f, Layers::Floor.index);
  Faller ball = MakeFaller(0.0f);
  // This relies on 0.2 s being too short for the ball to fall the 1.25 m to the slab, which
  // separates "vibrates on landing" from "vibrates on appearing".
  Frames(10);
  EXPECT_TRUE(haptics.played.empty()) << "still falling";
  ASSERT_TRUE(world.StepUntil([&] { return ball.counter->landings > 0; }, 200));
  EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>{MyHapticTypes::LightImpact});
  EXPECT_EQ(ball.vibrate->TouchCount(), 1);

  for (int drop = 0; drop < 2; ++drop) DropAgain(ball, 0.0f);
  // One first landing plus at least one for each of the two drops makes three. Bounces may add
  // more, hence the lower bound, while the vibration count must stay exactly one.
  EXPECT_GE(ball.counter->landings, 3);
  EXPECT_EQ(haptics.played.size(), 1u);
  EXPECT_EQ(ball.vibrate->TouchCount(), 1);
}

struct GroundCase {
  const char* name;
  int ballLayer;
  // The last row of the table swaps the roles, with the ball on the floor layer and the ground on
  // the default one. It would fail if the component looked at its own layer instead of the layer
  // it touches.
  int groundLayer;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const GroundCase& c, std::ostream* os) {
  *os << c.name;
}

class VibrateOnOtherGroundTest : public VibrateOnGroundTouchTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(VibrateOnOtherGroundTest, OnlyTheGroundsLayerCountsAndAFloorLandingAfterwardsStillVibrates) {
  const GroundCase& c = GetParam();
  MakeGround(0.0f, c.groundLayer);
  // Both slabs are 6 m wide, so the first ends at x = 3 and this one starts at x = 17; the ball
  // can never touch both at once.
  MakeGround(20.0f, Layers::Floor.index);
  Faller ball = MakeFaller(0.0f, c.ballLayer);
  ASSERT_TRUE(world.StepUntil([&] { return ball.counter->landings > 0; }, 200));
  Frames(20);
  // A second landing on the wrong ground shows that repeated touches do not add up to a vibration
  // either.
  DropAgain(ball, 0.0f);
  EXPECT_TRUE(haptics.played.empty());
  EXPECT_EQ(ball.vibrate->TouchCount(), 0);

  // The same ball now meets the floor for the first time. The vibration shows that the earlier
  // landings did not use up its single touch.
  DropAgain(ball, 20.0f);
  EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>{MyHapticTypes::LightImpact});
  EXPECT_EQ(ball.vibrate->TouchCount(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(VibrateGrounds, VibrateOnOtherGroundTest, ::testing::Values(
    GroundCase{"DefaultGround",             Layers::Default.index, Layers::Default.index},
    GroundCase{"LayerBelowFloor",           Layers::Default.index, Layers::Pickup_Body.index},
    GroundCase{"LayerAboveFloor",           Layers::Default.index, Layers::PlayerPassThrough.index},
    GroundCase{"BallItselfOnTheFloorLayer", Layers::Floor.index,   Layers::Default.index}),
    [](const ::testing::TestParamInfo<GroundCase>& info) { return info.param.name; });
// clang-format on

// ---- ObjectPushAway

// Writes each raise of its event, with where the intruder stood at that moment.
class RaiseJournal final : public Common::GameEvents::IGameEventListener {
public:
  // `watched` is a reference to the fixture's pointer, not a copy of it, so an intruder created
  // after this listener is still the one whose position gets written.
  RaiseJournal(std::string label, std::vector<std::string>& journal, std::vector<glm::vec3>& positions,
               const Engine::Transform*& watched)
      : _label(std::move(label)), _journal(journal), _positions(positions), _watched(watched) {}
  void OnEventRaised() override {
    // Both listeners append to the same two vectors, one entry to each per raise. That keeps the
    // order between the two events, and journal[i] and positions[i] describe the same raise.
    _journal.push_back(_label);
    // NaN equals nothing, itself included, so a raise without an intruder can never match an
    // expected position.
    _positions.push_back(_watched ? _watched->position() : glm::vec3(NAN));
  }

private:
  std::string _label;
  std::vector<std::string>& _journal;
  std::vector<glm::vec3>& _positions;
  const Engine::Transform*& _watched;
};

class ObjectPushAwayTest : public CompanionFixture {
protected:
  ObjectPushAwayTest() {
    entered.SetName("PlayerEnteredRestrictedArea");
    left.SetName("PlayerLeftRestrictedArea");
    entered.AddListener(&enteredJournal);
    left.AddListener(&leftJournal);
    spot = Engine::GameObject::Create("PushSpot")->transform();
    spot->SetPosition(kSpot);
  }

  // A 2 m trigger box at the origin noticing the player and villagers.
  ObjectPushAway* MakeZone() {
    auto* zone = Engine::GameObject::Create("RestrictedArea");
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetSize(glm::vec3(2.0f));
    box->SetIsTrigger(true);
    auto* push = zone->AddComponent<ObjectPushAway>();
    // The notice filter is a bit mask, so layers are combined with |, whereas SetLayer takes a
    // layer's index.
    push->noticeLayers = Layers::Player.mask | Layers::NPC.mask;
    push->pushSpot = spot;
    push->onPlayerEneterRestrictedArea = &entered;
    push->onPlayerLeftRestrictedArea = &left;
    return push;
  }

  // A kinematic ball on `layer`, 4 m to the side of the zone.
  Engine::GameObject* MakeIntruder(int layer) {
    auto* ball = Engine::GameObject::Create("Intruder");
    ball->SetLayer(layer);
    ball->transform()->SetPosition(kOutside);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    // Kinematic, so gravity and contacts do not move it. The position changes only when something
    // sets it, which is what lets the tests compare positions exactly.
    ball->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    watched = ball->transform();
    return ball;
  }

  // The zone spans -1 to 1 on each axis and the ball has a radius of 0.3. At -4 its near side is
  // at -3.7, and at 12 it is at 11.7, so both places are clear of the trigger, while 0.2 lies well
  // inside.
  static constexpr glm::vec3 kSpot{12.0f, 0.0f, 5.0f};
  static constexpr glm::vec3 kOutside{-4.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kInside{0.2f, 0.0f, 0.0f};

  Common::GameEvents::GameEvent entered;
  Common::GameEvents::GameEvent left;
  std::vector<std::string> journal;
  std::vector<glm::vec3> positions;
  const Engine::Transform* watched = nullptr;
  // Must stay below the three members it refers to, since members are initialized in declaration
  // order.
  RaiseJournal enteredJournal{"entered", journal, positions, watched};
  RaiseJournal leftJournal{"left", journal, positions, watched};
  Engine::Transform* spot = nullptr;
};

struct IntruderCase {
  const char* name;
  int layer;
  bool noticed;
};
void PrintTo(const IntruderCase& c, std::ostream* os) {
  *os << c.name;
}

class ObjectPushAwayLayerTest : public ObjectPushAwayTest, public ::testing::WithParamInterface<IntruderCase> {};

TEST_P(ObjectPushAwayLayerTest, ANoticedIntruderIsAnnouncedMovedToTheSpotAndAnnouncedGoneOthersPassThrough) {
  const IntruderCase& c = GetParam();
  MakeZone();
  Engine::GameObject* intruder = MakeIntruder(c.layer);
  // The ball spends two frames outside first, so the later move is a real entry into the trigger
  // and not an overlap from the start.
  Frames(2);
  ASSERT_TRUE(journal.empty());

  intruder->transform()->SetPosition(kInside);
  Frames(2);
  // An unnoticed ball must remain exactly where it was put, which shows that the zone neither
  // announces nor moves it.
  if (!c.noticed) {
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(intruder->transform()->position(), kInside);
    return;
  }
  // An ASSERT, because the next two checks index the first two positions, which exist only if both
  // events were raised.
  ASSERT_EQ(journal, (std::vector<std::string>{"entered", "left"}));
  EXPECT_EQ(positions[0], kInside) << "announced before the move";
  EXPECT_EQ(positions[1], kSpot) << "announced after the move";
  EXPECT_EQ(intruder->transform()->position(), kSpot);
  Frames(3);
  EXPECT_EQ(journal.size(), 2u) << "away from the zone it stays put";
  EXPECT_EQ(intruder->transform()->position(), kSpot);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PushAwayIntruders, ObjectPushAwayLayerTest, ::testing::Values(
    IntruderCase{"Player",   Layers::Player.index,   true},
    IntruderCase{"Villager", Layers::NPC.index,      true},
    IntruderCase{"Enemy",    Layers::Enemy.index,    false},
    IntruderCase{"Default",  Layers::Default.index,  false},
    IntruderCase{"Pickup",   Layers::Pickup_ForPlayer.index, false}),
    [](const ::testing::TestParamInfo<IntruderCase>& info) { return info.param.name; });
// clang-format on

TEST_F(ObjectPushAwayTest, TheZoneLastsOneSecondFromItsStart) {
  ObjectPushAway* push = MakeZone();
  Engine::GameObject* zone = push->gameObject();
  // Switched off before any frame has run. The 100 frames that follow exceed the one-second life,
  // so a countdown that began at creation would already have removed the zone.
  zone->SetActive(false);
  Frames(100);  // two seconds switched off: it has not started yet
  // A Ref turns false once its object is destroyed; the raw pointer could not be tested for that.
  const Engine::Ref<Engine::GameObject> zoneRef = zone;
  ASSERT_TRUE(zoneRef);

  zone->SetActive(true);
  // The two checks bracket the limit: 45 frames make 0.9 s, and ten more make 55 x 0.02 = 1.1 s.
  Frames(45);  // 0.9 s after the start
  EXPECT_TRUE(zoneRef);
  Frames(10);  // 1.1 s
  EXPECT_FALSE(zoneRef);

  // Gone, it throws nobody back.
  Engine::GameObject* intruder = MakeIntruder(Layers::Player.index);
  Frames(1);
  intruder->transform()->SetPosition(kInside);
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(intruder->transform()->position(), kInside);
}

}  // namespace
