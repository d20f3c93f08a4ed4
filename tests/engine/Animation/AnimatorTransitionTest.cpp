// Transitions of the animator graph on the real frame loop: bools, triggers (consumed by the
// transition that uses them), exit times, any-state transitions, the condition modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/Animation/AnimationTestSupport.h"

namespace {
using namespace Engine;
using namespace AnimationTest;
using Mode = AnimatorConditionMode;
using PType = AnimatorControllerParameterType;

// Steps small animator graphs frame by frame and checks in which frame a transition is taken. A
// frame first moves the current state's time and then tries the transitions, any-state ones before
// the state's own, so a state entered this way stands at its start when the frame ends. At most
// one transition is taken per frame, and a running cross-fade holds the others back. Each test
// builds its graph, puts an animator on it, sets parameters and then steps; the condition modes
// are run from a table over one two-state graph.
constexpr float kStep = 0.125f;  // exact in binary: times land on known values

class AnimatorTransitions : public AnimatorFixture {};

TEST_F(AnimatorTransitions, ABoolSwitchesBetweenStatesBothWays) {
  controller.AddParameter("Running", PType::Bool);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.0f;
  layer.AddState("Run", 1.0f, true).AddTransition("Idle").AddCondition(Mode::IfNot, "Running").duration = 0.0f;
  Spawn();

  Frames(3, kStep);
  EXPECT_TRUE(InState("Idle"));
  animator->SetBool("Running", true);
  // With duration 0 there is no cross-fade to run, so Run is already current, and IsInTransition
  // false, after the very frame that takes the transition.
  Frames(1, kStep);
  EXPECT_TRUE(InState("Run"));
  EXPECT_FALSE(animator->IsInTransition(0));
  Frames(4, kStep);
  EXPECT_TRUE(InState("Run")) << "a bool that stays true keeps the state";
  animator->SetBool("Running", false);
  Frames(1, kStep);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTransitions, ACrossFadeKeepsTheSourceCurrentUntilItsDurationHasRun) {
  controller.AddParameter("Running", PType::Bool);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.25f;
  layer.AddState("Run", 1.0f, true);
  Spawn();

  Frames(1, kStep);
  animator->SetBool("Running", true);
  Frames(1, kStep);  // taken at the end of this frame
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(InState("Idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
  // This is the first frame that counts towards the cross-fade: 0.125 of 0.25 s gives 0.5. The
  // frame that took the transition moved only Idle.
  Frames(1, kStep);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
  Frames(1, kStep);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(InState("Run"));
  // Two frames of the 1 s clip make 0.25. Run keeps this time when it becomes current and does not
  // start again from 0.
  EXPECT_FLOAT_EQ(Time(), 0.25f) << "the destination played through the cross-fade";
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTransitions, ATriggerIsConsumedByTheTransitionThatUsesItAndWaitsUntilThen) {
  controller.AddParameter("Attack", PType::Trigger);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Attack").AddCondition(Mode::If, "Attack").duration = 0.0f;
  // Despite its name, this variable is the transition that leaves the Attack state, not the state
  // itself.
  auto& attack = layer.AddState("Attack", 0.5f, false).AddTransition("Idle");
  attack.hasExitTime = true;
  attack.exitTime = 1.0f;
  attack.duration = 0.0f;
  Spawn();
  Frames(1, kStep);

  animator->SetTrigger("Attack");
  EXPECT_TRUE(animator->GetBool("Attack"));
  Frames(1, kStep);
  EXPECT_TRUE(InState("Attack"));
  EXPECT_FALSE(animator->GetBool("Attack")) << "taking the transition resets its trigger";
  // Each frame adds 0.125 / 0.5 = 0.25. The fourth ends exactly at 1.0, which does not count as
  // passed; the fifth reaches 1.25 and goes back to Idle.
  Frames(5, kStep);  // 0.625 s of a 0.5 s clip: back to Idle, and no second attack
  EXPECT_TRUE(InState("Idle"));
  Frames(4, kStep);
  EXPECT_TRUE(InState("Idle"));

  // Set where no transition needs it, it stays set until one does.
  animator->SetTrigger("Attack");
  Frames(1, kStep);
  EXPECT_TRUE(InState("Attack"));
  animator->SetTrigger("Attack");
  Frames(2, kStep);
  EXPECT_TRUE(InState("Attack"));
  EXPECT_TRUE(animator->GetBool("Attack")) << "Attack has no transition on it";
  // Attack stands at 0.5, so these frames bring it to 0.75, 1.0 and 1.25, where it returns to
  // Idle. The fourth takes the waiting trigger and enters Attack again.
  Frames(4, kStep);
  EXPECT_TRUE(InState("Attack")) << "back in Idle, the waiting trigger is taken at once";
  EXPECT_FALSE(animator->GetBool("Attack"));

  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  // Five frames finish the attack that is playing. The sixth is the one in which a trigger still
  // set would start another, so stepping fewer would not show that ResetTrigger worked.
  Frames(6, kStep);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTransitions, AnExitTimeWaitsForTheClipToPassIt) {
  auto& layer = controller.AddLayer();
  auto& toIdle = layer.AddState("Attack", 1.0f, false).AddTransition("Idle");
  toIdle.hasExitTime = true;
  toIdle.exitTime = 1.0f;
  toIdle.duration = 0.0f;
  layer.AddState("Idle", 1.0f, true);
  Spawn();

  Frames(7, kStep);  // 0.875
  EXPECT_TRUE(InState("Attack"));
  Frames(1, kStep);  // exactly 1.0: not past it yet
  EXPECT_TRUE(InState("Attack"));
  // An exit time is passed in the frame that starts at or before it and ends after it, here 1.0 to
  // 1.125. Events follow the same rule, so a time that falls on a frame's edge is used once.
  Frames(1, kStep);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTransitions, OnALoopAnExitTimeBelowOneComesRoundEachPass) {
  controller.AddParameter("Go", PType::Bool);
  auto& layer = controller.AddLayer();
  // Everything on t is set before the next AddState, so the code does not rely on the reference
  // staying valid while the list of states grows.
  auto& t = layer.AddState("Loop", 1.0f, true).AddTransition("Next");
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  t.duration = 0.0f;
  t.AddCondition(Mode::If, "Go");
  layer.AddState("Next", 1.0f, true);
  Spawn();

  Frames(5, kStep);  // 0.625: past this pass's 0.5
  // On this loop the exit time comes round at 0.5, 1.5, 2.5 and so on. Go was still false when 0.5
  // was passed, so the next chance is the frame from 1.5 to 1.625, eight frames from here.
  animator->SetBool("Go", true);
  Frames(6, kStep);  // 1.375
  EXPECT_TRUE(InState("Loop")) << "the condition came true after the exit time of this pass";
  Frames(1, kStep);  // 1.5 reached, not passed
  EXPECT_TRUE(InState("Loop"));
  Frames(1, kStep);
  EXPECT_TRUE(InState("Next"));
}

TEST_F(AnimatorTransitions, AClipHeldAtItsEndKeepsWaitingForTheConditions) {
  controller.AddParameter("Done", PType::Bool);
  auto& layer = controller.AddLayer();
  auto& t = layer.AddState("Celebrate", 0.5f, false).AddTransition("Idle");
  t.hasExitTime = true;
  t.exitTime = 1.0f;
  t.duration = 0.0f;
  t.AddCondition(Mode::If, "Done");
  layer.AddState("Idle", 1.0f, true);
  Spawn();

  Frames(16, kStep);  // 2 s of a 0.5 s clip
  EXPECT_TRUE(InState("Celebrate"));
  EXPECT_FLOAT_EQ(Time(), 4.0f) << "a clip that does not loop still counts its time past 1";
  // The exit time was passed in the fifth frame, at 1.25, while Done was false. Without a loop it
  // stays passed, so the next frame can leave at once; on a loop that chance would be gone until
  // the following pass.
  animator->SetBool("Done", true);
  Frames(1, kStep);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTransitions, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
  controller.AddParameter("Running", PType::Bool);
  controller.AddParameter("Dead", PType::Trigger);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.0f;
  layer.AddState("Run", 1.0f, true);
  layer.AddState("Death", 2.0f, false);
  auto& any = layer.AddAnyStateTransition("Death").AddCondition(Mode::If, "Dead");
  any.duration = 0.0f;
  // A trigger set while Death plays would otherwise enter Death again and restart its clip. The
  // last part of the test relies on this.
  any.canTransitionToSelf = false;
  Spawn();

  Frames(1, kStep);
  animator->SetBool("Running", true);
  animator->SetTrigger("Dead");  // both hold: the any-state transition wins
  // Idle's own transition to Run holds in this frame as well. Were it tried first, the state would
  // be Run and Dead would still be set.
  Frames(1, kStep);
  EXPECT_TRUE(InState("Death"));
  EXPECT_FALSE(animator->GetBool("Dead"));

  // Running is still true, but only Idle has a transition on it, so neither Death nor Run is left
  // because of it.
  animator->Play("Run");
  Frames(2, kStep);
  EXPECT_TRUE(InState("Run"));
  animator->SetTrigger("Dead");
  Frames(1, kStep);
  EXPECT_TRUE(InState("Death")) << "from another state too";
  // Death was entered at the end of the last frame, so this is 0, and one more frame of the 2 s
  // clip gives 0.0625. A restart would give 0 again and fail the strict comparison.
  const float before = Time();
  animator->SetTrigger("Dead");
  Frames(1, kStep);
  EXPECT_TRUE(InState("Death"));
  EXPECT_GT(Time(), before) << "no transition to itself: the death is not restarted";
  EXPECT_TRUE(animator->GetBool("Dead")) << "an unused trigger stays set";
}

TEST_F(AnimatorTransitions, AnAnyStateTransitionToItselfRestartsTheStateOnlyWhenAllowed) {
  // Both passes use a World, controller and animator of their own instead of the fixture's, so
  // nothing carries over from the first setting to the second.
  for (bool toSelf : {true, false}) {
    SCOPED_TRACE(toSelf ? "canTransitionToSelf" : "no transition to self");
    World w;
    AnimatorController c;
    // A bool is used because it stays true after the transition is taken. A trigger would be
    // consumed on entering Stun and could not ask for a restart in each frame.
    c.AddParameter("Stunned", PType::Bool);
    auto& layer = c.AddLayer();
    layer.AddState("Idle", 1.0f, true);
    layer.AddState("Stun", 1.0f, true);
    auto& any = layer.AddAnyStateTransition("Stun").AddCondition(Mode::If, "Stunned");
    any.duration = 0.0f;
    any.canTransitionToSelf = toSelf;
    auto* a = GameObject::Create("Stunned")->AddComponent<Animator>();
    a->runtimeAnimatorController = &c;
    a->SetBool("Stunned", true);
    // The first frame moves Idle and then enters Stun, which leaves seven frames to play: 7 *
    // 0.125 = 0.875. When Stun may target itself, each later frame moves it and then enters it
    // again, so its time reads 0.
    w.StepFrames(8, kStep);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Stun"));
    // Restarted every frame, the state never gets past its offset; otherwise it plays on.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, toSelf ? 0.0f : 7.0f * kStep);
  }
}

// One row of the table: the parameter gets the value, and the mode compares it with the threshold.
// If and IfNot look only at whether the parameter is set, so their rows pass 0 as threshold.
struct ConditionCase {
  const char* name;
  PType type;
  Mode mode;
  float threshold;
  float value;  // set as float, int or bool by the parameter's type
  bool taken;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. It makes a failure show the row's name.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.name;
}

// TEST_P needs a fixture that also provides GetParam(). WithParamInterface adds that to the shared
// fixture without changing it.
class AnimatorConditionModes : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionModes, DecideWhetherTheTransitionIsTaken) {
  const ConditionCase& c = GetParam();
  controller.AddParameter("P", c.type);
  auto& layer = controller.AddLayer();
  layer.AddState("From", 1.0f, true).AddTransition("To").AddCondition(c.mode, "P", c.threshold).duration = 0.0f;
  layer.AddState("To", 1.0f, true);
  Spawn();
  // The setter has to match the declared type, because a write through another type's setter is
  // ignored and logged, which would leave P at its default.
  switch (c.type) {
    case PType::Float:
      animator->SetFloat("P", c.value);
      break;
    case PType::Int:
      // The Int rows hold whole numbers such as 2.0 and 3.0, so the cast loses nothing.
      animator->SetInteger("P", static_cast<int>(c.value));
      break;
    case PType::Bool:
      animator->SetBool("P", c.value != 0.0f);
      break;
    case PType::Trigger:
      // A value of 0 means the trigger is left as it starts, unset; nothing needs to be reset on a
      // newly spawned animator.
      if (c.value != 0.0f) animator->SetTrigger("P");
      break;
  }
  Frames(1, kStep);
  EXPECT_EQ(InState("To"), c.taken);
}

// Each pairing of type and mode listed has one row that is taken and one that is not. For Greater
// and Less the refused row lies exactly on the threshold, so a comparison that also accepted
// equality would fail. The lambda names each test after its row, and GoogleTest requires those
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    AllModes, AnimatorConditionModes,
    ::testing::Values(ConditionCase{"FloatGreaterAbove", PType::Float, Mode::Greater, 0.5f, 0.6f, true},
                      ConditionCase{"FloatGreaterEqual", PType::Float, Mode::Greater, 0.5f, 0.5f, false},
                      ConditionCase{"FloatLessBelow", PType::Float, Mode::Less, 0.5f, 0.4f, true},
                      ConditionCase{"FloatLessEqual", PType::Float, Mode::Less, 0.5f, 0.5f, false},
                      ConditionCase{"IntGreaterAbove", PType::Int, Mode::Greater, 2.0f, 3.0f, true},
                      ConditionCase{"IntGreaterEqual", PType::Int, Mode::Greater, 2.0f, 2.0f, false},
                      ConditionCase{"IntLessBelow", PType::Int, Mode::Less, 2.0f, 1.0f, true},
                      ConditionCase{"IntLessEqual", PType::Int, Mode::Less, 2.0f, 2.0f, false},
                      ConditionCase{"IntEqualsSame", PType::Int, Mode::Equals, 2.0f, 2.0f, true},
                      ConditionCase{"IntEqualsOther", PType::Int, Mode::Equals, 2.0f, 3.0f, false},
                      ConditionCase{"IntNotEqualOther", PType::Int, Mode::NotEqual, 2.0f, 3.0f, true},
                      ConditionCase{"IntNotEqualSame", PType::Int, Mode::NotEqual, 2.0f, 2.0f, false},
                      ConditionCase{"BoolIfTrue", PType::Bool, Mode::If, 0.0f, 1.0f, true},
                      ConditionCase{"BoolIfFalse", PType::Bool, Mode::If, 0.0f, 0.0f, false},
                      ConditionCase{"BoolIfNotFalse", PType::Bool, Mode::IfNot, 0.0f, 0.0f, true},
                      ConditionCase{"BoolIfNotTrue", PType::Bool, Mode::IfNot, 0.0f, 1.0f, false},
                      ConditionCase{"TriggerSet", PType::Trigger, Mode::If, 0.0f, 1.0f, true},
                      ConditionCase{"TriggerUnset", PType::Trigger, Mode::If, 0.0f, 0.0f, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTransitions, EveryConditionOfATransitionMustHold) {
  controller.AddParameter("Grounded", PType::Bool);
  controller.AddParameter("Speed", PType::Float);
  auto& layer = controller.AddLayer();
  auto& t = layer.AddState("Idle", 1.0f, true).AddTransition("Run");
  // Both calls add to the same transition, since AddCondition returns it; the duration at the end
  // is set once for the pair.
  t.AddCondition(Mode::If, "Grounded").AddCondition(Mode::Greater, "Speed", 0.1f).duration = 0.0f;
  layer.AddState("Run", 1.0f, true);
  Spawn();

  animator->SetFloat("Speed", 1.0f);
  // Speed 1.0 is above 0.1 while Grounded is still false. If one condition were enough, Run would
  // be entered in the first of these frames.
  Frames(2, kStep);
  EXPECT_TRUE(InState("Idle"));
  animator->SetBool("Grounded", true);
  Frames(1, kStep);
  EXPECT_TRUE(InState("Run"));
}

TEST_F(AnimatorTransitions, StateTransitionsAreTriedInOrderAndOnlyOneIsTakenPerFrame) {
  controller.AddParameter("Go", PType::Bool);
  auto& layer = controller.AddLayer();
  auto& a = layer.AddState("A", 1.0f, true);
  // Go opens both transitions of A and the one of B at the same time, so only the order of these
  // calls decides where A leads.
  a.AddTransition("B").AddCondition(Mode::If, "Go").duration = 0.0f;
  a.AddTransition("C").AddCondition(Mode::If, "Go").duration = 0.0f;
  layer.AddState("B", 1.0f, true).AddTransition("C").AddCondition(Mode::If, "Go").duration = 0.0f;
  layer.AddState("C", 1.0f, true);
  Spawn();

  animator->SetBool("Go", true);
  // Finding B here rules out two other outcomes: C would mean either that A's second transition
  // won or that B's own was followed within the same frame.
  Frames(1, kStep);
  EXPECT_TRUE(InState("B")) << "the first transition that holds wins; B's own waits for the next frame";
  Frames(1, kStep);
  EXPECT_TRUE(InState("C"));
}

TEST_F(AnimatorTransitions, ARunningCrossFadeIsNotInterrupted) {
  controller.AddParameter("Dead", PType::Trigger);
  controller.AddParameter("Running", PType::Bool);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.5f;
  layer.AddState("Run", 1.0f, true);
  layer.AddState("Death", 1.0f, false);
  // With duration 0, Death would be current one frame after the trigger is set if an any-state
  // transition could cut into the cross-fade.
  layer.AddAnyStateTransition("Death").AddCondition(Mode::If, "Dead").duration = 0.0f;
  Spawn();

  animator->SetBool("Running", true);
  Frames(1, kStep);
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->SetTrigger("Dead");
  // The cross-fade lasts 0.5 s, four frames after the one that took it. Only 0.25 s has run here,
  // so the trigger must still be unused.
  Frames(2, kStep);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetBool("Dead")) << "the trigger waits for the cross-fade to end";
  Frames(2, kStep);  // the cross-fade ends; the next frame takes the waiting trigger
  Frames(1, kStep);
  EXPECT_TRUE(InState("Death"));
}

}  // namespace
