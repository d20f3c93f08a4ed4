// What an animator reports about its states, how speed and speed parameters move time, what
// disabling does, Play and CrossFade, layers, and parameter look-ups by name and id.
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

// Drives an animator with fixed frames and compares its reports with times worked out by hand.
// Most tests call Build() and then Spawn(), set parameters or ask for a state, step with Frames()
// and read the result. Normalised time grows per second by animator speed times state speed times
// speed parameter, divided by the clip length. Play and CrossFade wait for the next frame, whereas
// parameter writes and the reset on enabling can be read back at once.
constexpr float kStep = 0.125f;

class AnimatorStates : public AnimatorFixture {
protected:
  // Idle (1 s loop, tag "Calm") -> Run (0.5 s loop) on the bool "Running" with a 0.25 s cross-fade.
  void Build() {
    controller.AddParameter("Running", PType::Bool);
    controller.AddParameter("RunSpeed", PType::Float).defaultFloat = 1.0f;
    auto& layer = controller.AddLayer();
    auto& idle = layer.AddState("Idle", 1.0f, true);
    idle.tag = "Calm";
    // AddCondition hands back the transition, so the duration at the end of the chain belongs to
    // the transition and not to the condition.
    idle.AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.25f;
    auto& run = layer.AddState("Run", 0.5f, true);
    // With RunSpeed at its default of 1, Run advances 0.5 * 1 / 0.5 = 1 per second, so its
    // normalised time equals the seconds played until a test changes a speed.
    run.speed = 0.5f;
    run.speedParameter = "RunSpeed";
    // No transition leads into or out of Fall, so only Play and CrossFade reach it and no
    // parameter can end it.
    layer.AddState("Fall", 2.0f, false);
  }
};

TEST_F(AnimatorStates, CurrentStateInfoNamesTheStateAndCountsPassesPastOne) {
  Build();
  Spawn();
  Frames(20, kStep);  // 2.5 s of a 1 s loop
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Run"));
  EXPECT_TRUE(info.IsTag("Calm"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  // The time of a loop is not wrapped: the whole part counts the 2 finished passes and 0.5 is the
  // place in the current one.
  EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_FLOAT_EQ(info.speed, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_FALSE(animator->IsInTransition(0));
  // Outside a cross-fade there is no next state, and the info comes back with a zero hash.
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorStates, NextStateInfoDescribesTheDestinationDuringACrossFade) {
  Build();
  Spawn();
  animator->SetBool("Running", true);
  Frames(2, kStep);  // taken in the first frame; the second plays 0.125 s of the cross-fade
  ASSERT_TRUE(animator->IsInTransition(0));
  const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
  EXPECT_TRUE(next.IsName("Run"));
  EXPECT_FLOAT_EQ(next.speed, 0.5f);
  EXPECT_FLOAT_EQ(next.speedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(next.length, 1.0f) << "a 0.5 s clip at half speed lasts 1 s";
  // Only the second frame moved Run: 0.125 s * 0.5 * 1 / 0.5 = 0.125. The transition's own time
  // below is measured against its duration instead, 0.125 / 0.25 = 0.5.
  EXPECT_FLOAT_EQ(next.normalizedTime, 0.125f);
  const AnimatorTransitionInfo t = animator->GetAnimatorTransitionInfo(0);
  EXPECT_FLOAT_EQ(t.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(t.duration, 0.25f);
  EXPECT_EQ(t.destinationHash, Animator::StringToHash("Run"));
  EXPECT_FALSE(t.anyState);
}

TEST_F(AnimatorStates, SpeedAndTheSpeedParameterScaleHowFastTimeMoves) {
  Build();
  Spawn();
  animator->Play("Run");
  // Play is carried out in the first of these frames, which already moves Run, so four frames give
  // the full 0.5. A transition taken from the graph would spend its first frame in the source
  // state.
  Frames(4, kStep);  // 0.5 s at speed 0.5 of a 0.5 s clip
  EXPECT_FLOAT_EQ(Time(), 0.5f);

  animator->SetFloat("RunSpeed", 3.0f);
  Frames(4, kStep);  // rate 0.5 * 3 / 0.5 = 3 per second
  EXPECT_FLOAT_EQ(Time(), 2.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 3.0f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f / 3.0f, 1e-6f);

  animator->speed = 2.0f;
  Frames(2, kStep);  // and the animator's speed on top: 6 per second
  EXPECT_FLOAT_EQ(Time(), 3.5f);

  animator->speed = 0.0f;
  Frames(4, kStep);
  EXPECT_FLOAT_EQ(Time(), 3.5f) << "speed 0 holds the state";
}

TEST_F(AnimatorStates, UnscaledTimeModePlaysOnWhileTheGameIsPaused) {
  Build();
  Spawn();
  world.time().timeScale = 0.0f;
  Frames(4, kStep);
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Time missed during the pause is not caught up: the state starts from 0 and gains only the 0.5
  // s stepped here.
  Frames(4, kStep);
  EXPECT_FLOAT_EQ(Time(), 0.5f);
}

TEST_F(AnimatorStates, ADisabledAnimatorStandsStillAndStartsOverWhenEnabledAgain) {
  Build();
  Spawn(true);
  // This edits the data of a controller that is already in use, so MarkChanged() must follow for
  // the animator to take the new event in.
  controller.layers[0].states[0].AddEvent(0.5f, "Hit");
  controller.MarkChanged();
  animator->SetBool("Running", true);
  Frames(1, kStep);
  // The cross-fade runs on although the bool is false again. Idle stands at 0.125 here and at
  // 0.375 when the 0.25 s fade ends, short of the event at 0.5, so the one hit counted at the end
  // comes from the replay.
  animator->SetBool("Running", false);
  Frames(4, kStep);  // the cross-fade ran; Run plays
  ASSERT_TRUE(InState("Run"));
  const float at = Time();

  animator->SetEnabled(false);
  Frames(8, kStep);
  EXPECT_TRUE(InState("Run"));
  EXPECT_FLOAT_EQ(Time(), at);
  // Only the object is switched here. The animator's own flag stays off, so activating the object
  // again does not start it over.
  hero->SetActive(false);
  Frames(4, kStep);
  hero->SetActive(true);
  EXPECT_FLOAT_EQ(Time(), at) << "enabling alone does not move time";

  animator->SetEnabled(true);
  EXPECT_TRUE(InState("Idle")) << "enabled again, it starts over from the default state";
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Running"));
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 1.0f) << "and from the default values";
  Frames(5, kStep);
  EXPECT_EQ(receiver->hits, 1) << "and it plays (and fires) again";
}

TEST_F(AnimatorStates, KeepAnimatorStateOnDisableResumesWhereItStood) {
  Build();
  Spawn();
  animator->keepAnimatorStateOnDisable = true;
  animator->SetFloat("RunSpeed", 2.0f);
  // The third argument is the normalised time to start from, and the next frame adds to it.
  animator->Play("Run", 0, 0.25f);
  Frames(1, kStep);  // 0.25 + 0.125 * 0.5 * 2 / 0.5
  ASSERT_FLOAT_EQ(Time(), 0.5f);
  animator->SetEnabled(false);
  Frames(3, kStep);
  animator->SetEnabled(true);
  EXPECT_TRUE(InState("Run"));
  EXPECT_FLOAT_EQ(Time(), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 2.0f);
  // One frame at 0.5 * 2 / 0.5 = 2 per second adds 0.25. The three frames stepped while disabled
  // added nothing.
  Frames(1, kStep);
  EXPECT_FLOAT_EQ(Time(), 0.75f);
}

TEST_F(AnimatorStates, PlayJumpsAtTheNextAdvanceAndKeepsTheTimeOfThePlayingStateByDefault) {
  Build();
  Spawn();
  Frames(4, kStep);
  animator->Play("Idle");  // already playing: goes on
  Frames(1, kStep);
  EXPECT_FLOAT_EQ(Time(), 0.625f);
  // Layer -1 names no particular layer. Fall lasts 2 s, so the next frame brings it to 0.5 + 0.125
  // / 2 = 0.5625; until then Idle stays current.
  animator->Play("Fall", -1, 0.5f);
  EXPECT_TRUE(InState("Idle"));
  Frames(1, kStep);
  EXPECT_TRUE(InState("Fall"));
  EXPECT_FLOAT_EQ(Time(), 0.5625f);
  animator->Play(Animator::StringToHash("Base Layer.Run"), 0, 0.0f);  // by full-path id
  Frames(1, kStep);
  EXPECT_TRUE(InState("Run"));

  LogCapture capture;
  animator->Play("Swim");
  // The failed look-up is logged by the call itself and requests nothing, so Run plays on.
  EXPECT_EQ(capture.Count("Animator on 'Hero': state 'Swim' could not be found."), 1);
  Frames(1, kStep);
  EXPECT_TRUE(InState("Run"));
}

TEST_F(AnimatorStates, CrossFadeStartsATransitionOfTheGivenDuration) {
  Build();
  Spawn();
  Frames(2, kStep);
  animator->CrossFadeInFixedTime("Fall", 0.5f);
  EXPECT_FALSE(animator->IsInTransition(0)) << "it starts at the next advance";
  Frames(1, kStep);  // which plays the first 0.125 s of it
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Fall"));
  Frames(2, kStep);
  EXPECT_TRUE(animator->IsInTransition(0));
  // Three frames have played 0.375 s of the 0.5 s and this one completes it. The frame that starts
  // a requested cross-fade counts towards its duration, unlike the frame that takes a transition
  // from the graph.
  Frames(1, kStep);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(InState("Fall"));

  // CrossFade reads its duration as a share of the current state's length, CrossFadeInFixedTime as
  // seconds. Here that is 0.25 * 2 = 0.5 s, four frames again.
  animator->CrossFade("Idle", 0.25f);  // a quarter of Fall's 2 s
  Frames(3, kStep);
  EXPECT_TRUE(animator->IsInTransition(0));
  Frames(1, kStep);
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorStates, LayersPlayTheirOwnStatesSideBySide) {
  Build();
  auto& upper = controller.AddLayer("Upper Body");
  // The layer names no default state, so its first state, Empty, is where it starts.
  upper.AddState("Empty", 1.0f, true);
  upper.AddState("Wave", 0.5f, false).AddTransition("Empty").hasExitTime = true;
  // The chain above ends in a bool, which leaves no reference to the transition, so it is fetched
  // again through back(). This must come before another state is added, or back() would be a
  // different state.
  upper.states.back().transitions.back().duration = 0.0f;
  Spawn();

  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);
  EXPECT_EQ(animator->GetLayerName(1), "Upper Body");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  animator->SetLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f) << "the first layer stays at 1";
  EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Wave")));
  EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Wave")));

  animator->Play("Wave");  // found in the second layer
  animator->SetBool("Running", true);
  Frames(2, kStep);
  EXPECT_TRUE(InState("Wave", 1));
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_FALSE(animator->IsInTransition(1));
  // The first of these frames ends the 0.25 s cross-fade on layer 0. Wave stands at its end, 0.5
  // s, when they begin and is left for Empty while they run.
  Frames(3, kStep);
  EXPECT_TRUE(InState("Empty", 1));
  EXPECT_TRUE(InState("Run", 0));
  EXPECT_TRUE(InState("Upper Body.Empty", 1));

  LogCapture capture;
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(2).shortNameHash, 0);
  EXPECT_EQ(capture.CountContaining("layer index 2 is out of range (2 layers)"), 1);
}

TEST_F(AnimatorStates, ParametersAreListedAndFoundByNameOrId) {
  controller.AddParameter("Speed", PType::Float).defaultFloat = 0.5f;
  controller.AddParameter("Combo", PType::Int).defaultInt = 2;
  controller.AddParameter("Grounded", PType::Bool).defaultBool = true;
  controller.AddParameter("Jump", PType::Trigger);
  controller.AddLayer().AddState("Idle");
  Spawn();

  const auto& list = animator->parameters();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(animator->parameterCount(), 4);
  EXPECT_EQ(list[1].name, "Combo");
  EXPECT_EQ(list[1].type, PType::Int);
  EXPECT_EQ(list[3].nameHash(), Animator::StringToHash("Jump"));

  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  // Defaults can be read before any frame is stepped. Names and ids reach the same value, so a
  // parameter can be set one way and read the other.
  EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Combo")), 2);
  EXPECT_TRUE(animator->GetBool("Grounded"));
  const int jump = Animator::StringToHash("Jump");
  animator->SetTrigger(jump);
  EXPECT_TRUE(animator->GetBool(jump));
  animator->ResetTrigger(jump);
  EXPECT_FALSE(animator->GetBool("Jump"));
  animator->SetFloat(Animator::StringToHash("Speed"), 4.0f);
  animator->SetInteger("Combo", 7);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.0f);
  EXPECT_EQ(animator->GetInteger("Combo"), 7);
}

TEST_F(AnimatorStates, AnUnknownParameterIsLoggedOncePerNameAndAWrongTypeIsLeftAlone) {
  Build();
  Spawn();
  LogCapture capture;
  animator->SetBool("Runing", true);
  animator->SetBool("Runing", false);
  EXPECT_FALSE(animator->GetBool("Runing"));
  animator->SetTrigger("Jump");
  animator->SetFloat(1234, 1.0f);
  animator->SetFloat(1234, 2.0f);
  EXPECT_EQ(capture.Count("Parameter 'Runing' does not exist."), 1);
  EXPECT_EQ(capture.Count("Parameter 'Jump' does not exist."), 1);
  EXPECT_EQ(capture.Count("Parameter 'Hash 1234' does not exist."), 1);

  animator->SetFloat("Running", 1.0f);
  // This second misuse of Running stays silent because the name has been reported already. That
  // gives the total of four lines: Runing, Jump, Hash 1234 and Running.
  animator->SetTrigger("Running");
  EXPECT_FALSE(animator->GetBool("Running")) << "a bool is not set through the wrong type";
  EXPECT_EQ(capture.Count("Parameter 'Running' is a Bool, not a Float."), 1);
  EXPECT_EQ(capture.CountContaining("Parameter 'Running'"), 1) << "once per name";
  EXPECT_EQ(capture.Lines().size(), 4u);
}

TEST_F(AnimatorStates, WithoutAControllerItAnswersZerosAndSaysSoOnce) {
  auto* lone = GameObject::Create("Lone")->AddComponent<Animator>();
  LogCapture capture;
  lone->SetBool("Running", true);
  EXPECT_FALSE(lone->GetBool("Running"));
  EXPECT_EQ(lone->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_TRUE(lone->parameters().empty());
  world.StepFrames(3, kStep);
  EXPECT_FALSE(lone->isInitialized());
  EXPECT_EQ(capture.Count("Animator on 'Lone' is not playing an AnimatorController."), 1);
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AnimatorStates, AssigningAnotherControllerBindsIt) {
  Build();
  Spawn();
  Frames(2, kStep);
  AnimatorController other;
  other.AddLayer().AddState("Sleep", 3.0f, true);
  animator->runtimeAnimatorController = &other;
  Frames(3, kStep);
  EXPECT_TRUE(InState("Sleep"));
  // Sleep lasts 3 s, so three frames give 0.375 / 3 = 0.125. The 0.25 gathered in the old Idle is
  // not carried over.
  EXPECT_FLOAT_EQ(Time(), 0.125f);
  EXPECT_TRUE(animator->parameters().empty());
}

}  // namespace
