// Animation events: a call by name on the behaviours of the animator's object at a clip time,
// exactly once per pass over that time whatever the frame steps, with the event's argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "tests/engine/Animation/AnimationTestSupport.h"

namespace {
using namespace Engine;
using namespace AnimationTest;
using Mode = AnimatorConditionMode;
using PType = AnimatorControllerParameterType;

struct EventCase {
  const char* name;
  float clipLength;  // seconds
  bool loop;
  float eventTime;            // seconds into the clip
  float speed;                // the animator's
  std::vector<float> deltas;  // one frame each
  int expectedHits;
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<float> Repeat(float dt, int frames) {
  return std::vector<float>(static_cast<std::size_t>(frames), dt);
}

class AnimatorEventTiming : public AnimatorFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTiming, FiresOncePerPassOverItsTime) {
  const EventCase& c = GetParam();
  controller.AddLayer().AddState("Swing", c.clipLength, c.loop).AddEvent(c.eventTime, "Hit");
  Spawn(true).speed = c.speed;
  for (float dt : c.deltas) world.Step(dt);
  EXPECT_EQ(receiver->hits, c.expectedHits);
}

// Times: the clip plays from 0 on the first frame; every row works out to a known number of passes.
INSTANTIATE_TEST_SUITE_P(
    FrameSteps, AnimatorEventTiming,
    ::testing::Values(
        // 2 s of 60 fps over a 1 s loop: passes 0.25 and 1.25.
        EventCase{"SixtyFps", 1.0f, true, 0.25f, 1.0f, Repeat(1.0f / 60.0f, 120), 2},
        // Frames that end exactly on the event time: once, not once per frame touching it.
        EventCase{"FramesEndingOnTheEvent", 1.0f, true, 0.25f, 1.0f, Repeat(0.125f, 16), 2},
        // One step of 0.25 s over a 0.1 s loop (2.5 passes): times 0.025, 0.125 and 0.225 s.
        EventCase{"OneStepOverSeveralLoops", 0.1f, true, 0.025f, 1.0f, {0.25f}, 3},
        // Speed 8 and a 0.3 s step: 2.4 passes of a 1 s loop in one frame, event at 0.5 twice.
        EventCase{"FastAnimatorWrapsTwiceInAFrame", 1.0f, true, 0.5f, 8.0f, {0.3f}, 2},
        // Uneven steps, ending at 0.2, 0.5, 0.51, 0.84, 1.04, 1.37, 1.70, 2.03: past 0.9 and 1.9.
        EventCase{"UnevenSteps", 1.0f, true, 0.9f, 1.0f, {0.2f, 0.3f, 0.01f, 0.33f, 0.2f, 0.33f, 0.33f, 0.33f}, 2},
        // An event at 0 fires as each pass starts: passes from 0, 1 and 2 within 2.5 s.
        EventCase{"AtTheStartOfEachPass", 1.0f, true, 0.0f, 1.0f, Repeat(0.125f, 20), 3},
        // At the very end of a clip that does not loop: once, though the time goes on past 1.
        EventCase{"AtTheEndOfAClipHeldThere", 0.5f, false, 0.5f, 1.0f, Repeat(0.125f, 16), 1},
        // At the very start of a clip that does not loop: on the first frame.
        EventCase{"AtTheStartWithoutLoop", 0.5f, false, 0.0f, 1.0f, Repeat(0.125f, 4), 1},
        // A clip that does not loop fires each event once per visit.
        EventCase{"OncePerVisitWithoutLoop", 0.5f, false, 0.1f, 1.0f, Repeat(0.3f, 6), 1},
        // The real delta is capped at 1/3 s per frame: a 1 s "hitch" plays 1/3 s.
        EventCase{"HitchIsCapped", 1.0f, true, 0.5f, 1.0f, {1.0f}, 0}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorEventTiming, AnEventByNormalisedTimeFiresAtThatFractionOfTheClip) {
  auto& state = controller.AddLayer().AddState("Swing", 2.0f, true);
  state.AddEvent(0.0f, "Hit").normalizedTime = 0.5f;  // 1 s into the 2 s clip
  Spawn(true);
  Frames(7, 0.125f);
  EXPECT_EQ(receiver->hits, 0);
  Frames(2, 0.125f);
  EXPECT_EQ(receiver->hits, 1);
}

class AnimatorEvents : public AnimatorFixture {};

TEST_F(AnimatorEvents, CallEveryBehaviourOfTheObjectThatHasTheMethodWithItsArgument) {
  auto& state = controller.AddLayer().AddState("Swing", 1.0f, false);
  state.AddEvent(0.1f, "Hit");
  state.AddEvent(0.2f, "Count").intParameter = 3;
  state.AddEvent(0.3f, "Scale").floatParameter = 0.5f;
  state.AddEvent(0.4f, "Say").stringParameter = "crack";
  state.AddEvent(0.5f, "Flag").intParameter = 1;
  Spawn(true);
  auto* other = hero->AddComponent<AtOtherReceiver>();
  auto* disabled = hero->AddComponent<AtReceiver>();
  disabled->label = "disabled";
  disabled->SetEnabled(false);
  GameObject* child = GameObject::Create("Weapon");
  child->transform()->SetParent(hero->transform());
  auto* childReceiver = child->AddComponent<AtReceiver>();

  Frames(10, 0.125f);
  EXPECT_EQ(receiver->hits, 1);
  EXPECT_EQ(other->hits, 1) << "another type with the same method is called too";
  EXPECT_EQ(disabled->hits, 1) << "like any message to the object, a disabled behaviour gets it";
  EXPECT_EQ(childReceiver->hits, 0) << "only the animator's own object";
  EXPECT_EQ(receiver->total, 3);
  EXPECT_FLOAT_EQ(receiver->lastFloat, 0.5f);
  EXPECT_EQ(receiver->lastString, "crack");
  EXPECT_TRUE(receiver->lastBool);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"receiver.Hit", "other.Hit", "disabled.Hit"})) << "in component order";
}

TEST_F(AnimatorEvents, SeveralEventsPassedInOneFrameFireInClipOrder) {
  auto& state = controller.AddLayer().AddState("Combo", 0.3f, true);
  state.AddEvent(0.2f, "Note").stringParameter = "third";  // listed out of order on purpose
  state.AddEvent(0.0f, "Note").stringParameter = "first";
  state.AddEvent(0.1f, "Hit");
  Spawn(true);
  world.Step(0.25f);  // 0 .. 0.25 s: all three
  world.Step(0.1f);   // 0.25 .. 0.35: the second pass's first
  world.Step(0.1f);   // 0.35 .. 0.45: its Hit
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"note:first", "receiver.Hit", "note:third", "note:first", "receiver.Hit"}));
}

TEST_F(AnimatorEvents, AMissingReceiverIsLoggedOncePerFunction) {
  controller.AddLayer().AddState("Swing", 0.5f, true).AddEvent(0.1f, "NoSuchMethod");
  Spawn(false);
  LogCapture capture;
  Frames(20, 0.125f);
  EXPECT_EQ(capture.CountContaining("AnimationEvent 'NoSuchMethod' of state 'Swing' on 'Hero' has no receiver"), 1);
}

TEST_F(AnimatorEvents, BothStatesOfACrossFadeFireTheirEventsUntilItEnds) {
  controller.AddParameter("Stop", PType::Bool);
  auto& layer = controller.AddLayer();
  auto& swing = layer.AddState("Swing", 1.0f, true);
  swing.AddEvent(0.9f, "Hit");
  auto& t = swing.AddTransition("Rest");
  t.AddCondition(Mode::If, "Stop");
  t.duration = 0.5f;
  layer.AddState("Rest", 1.0f, true).AddEvent(0.1f, "Say").stringParameter = "rest";
  Spawn(true);

  Frames(5, 0.125f);  // Swing at 0.625
  animator->SetBool("Stop", true);
  Frames(1, 0.125f);  // the cross-fade starts at 0.75
  ASSERT_TRUE(animator->IsInTransition(0));
  Frames(2, 0.125f);  // Swing 0.75 .. 1.0 passes 0.9; Rest 0 .. 0.25 passes 0.1
  EXPECT_EQ(receiver->hits, 1) << "the source still plays and fires while it fades out";
  EXPECT_EQ(receiver->lastString, "rest");
  Frames(2, 0.125f);  // cross-fade over
  ASSERT_FALSE(animator->IsInTransition(0));
  Frames(16, 0.125f);
  EXPECT_EQ(receiver->hits, 1) << "a state left fires nothing more";
}

TEST_F(AnimatorEvents, AnExceptionInAReceiverIsLoggedAndTheOthersAreStillCalled) {
  auto& state = controller.AddLayer().AddState("Swing", 1.0f, false);
  state.AddEvent(0.1f, "Throw");
  state.AddEvent(0.1f, "Hit");
  Spawn(true);
  LogCapture capture;
  Frames(2, 0.125f);
  EXPECT_EQ(capture.Count("Exception in animation event Throw of Hero: strike failed"), 1);
  EXPECT_EQ(receiver->hits, 1);
}

TEST_F(AnimatorEvents, AReceiverThatDestroysTheObjectEndsTheFramesCalls) {
  auto& state = controller.AddLayer().AddState("Swing", 1.0f, false);
  state.AddEvent(0.1f, "Die");
  state.AddEvent(0.2f, "Hit");
  Spawn(true);
  hero->AddComponent<AtSelfDestroyer>();
  Ref<GameObject> handle(hero);
  world.Step(0.25f);  // both events are due in this one frame
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Journal().empty()) << "the strike after the destruction is not delivered";
  world.Step(0.25f);
}

TEST_F(AnimatorEvents, AReceiverThatDisablesTheAnimatorStopsTheRestOfItsCalls) {
  auto& state = controller.AddLayer().AddState("Swing", 1.0f, true);
  state.AddEvent(0.1f, "Off");
  state.AddEvent(0.2f, "Hit");
  Spawn(true);
  hero->AddComponent<AtAnimatorSwitch>();
  world.Step(0.25f);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(receiver->hits, 0) << "a disabled animator makes no calls, also in the frame it was disabled";
  world.Step(0.25f);
  EXPECT_EQ(receiver->hits, 0);
}

TEST_F(AnimatorEvents, FireOnlyOnLayersThatWeighSomethingAndWhileFireEventsIsOn) {
  auto& base = controller.AddLayer();
  base.AddState("Idle", 1.0f, true);
  auto& upper = controller.AddLayer("Upper Body");
  upper.defaultWeight = 0.0f;
  upper.AddState("Wave", 0.5f, true).AddEvent(0.25f, "Hit");
  Spawn(true);

  Frames(8, 0.125f);
  EXPECT_EQ(receiver->hits, 0) << "layer at weight 0";
  animator->SetLayerWeight(1, 0.5f);
  Frames(4, 0.125f);
  EXPECT_EQ(receiver->hits, 1);
  animator->fireEvents = false;
  Frames(8, 0.125f);
  EXPECT_EQ(receiver->hits, 1);
}

TEST_F(AnimatorEvents, ParameterChangesMadeByAnEventTakeEffectAtTheNextAdvance) {
  controller.AddParameter("Done", PType::Trigger);
  auto& layer = controller.AddLayer();
  auto& swing = layer.AddState("Swing", 1.0f, true);
  swing.AddEvent(0.1f, "SetDone");
  swing.AddTransition("Rest").AddCondition(Mode::If, "Done").duration = 0.0f;
  layer.AddState("Rest", 1.0f, true);
  Spawn();
  auto* setter = hero->AddComponent<AtTriggerSetter>();

  Frames(1, 0.125f);  // passes 0.1: the event sets the trigger after the step
  EXPECT_TRUE(setter->stateWasSwing);
  EXPECT_TRUE(InState("Swing"));
  EXPECT_TRUE(animator->GetBool("Done"));
  Frames(1, 0.125f);
  EXPECT_TRUE(InState("Rest"));
}

}  // namespace
