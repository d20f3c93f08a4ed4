// State behaviours: one instance per animator and state, made from the controller's prototype;
// enter, updates and exit in order, with the info of their own state.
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
using Lines = std::vector<std::string>;

constexpr float kStep = 0.125f;

class StateMachineBehaviours : public AnimatorFixture {
protected:
  // Idle -> Attack on the trigger "Attack" with a cross-fade of `fade` seconds; Attack -> Idle at
  // its end, without a cross-fade. Both states carry a recorder.
  void Build(float fade) {
    controller.AddParameter("Attack", PType::Trigger);
    auto& layer = controller.AddLayer();
    auto& idle = layer.AddState("Idle", 1.0f, true);
    idle.AddBehaviour<AtRecorder>().label = "Idle";
    idle.AddTransition("Attack").AddCondition(Mode::If, "Attack").duration = fade;
    auto& attack = layer.AddState("Attack", 0.5f, false);
    attack.AddBehaviour<AtRecorder>().label = "Attack";
    auto& back = attack.AddTransition("Idle");
    back.hasExitTime = true;
    back.duration = 0.0f;
  }
};

TEST_F(StateMachineBehaviours, SeeEnterThenUpdatesThenExitAroundACrossFade) {
  Build(0.25f);
  Spawn();
  Frames(2, kStep);
  EXPECT_EQ(Journal(), (Lines{"Idle:Enter", "Idle:Update"}));

  Journal().clear();
  animator->SetTrigger("Attack");
  Frames(1, kStep);  // the cross-fade starts: the destination enters, the source still updates
  EXPECT_EQ(Journal(), (Lines{"Idle:Update", "Attack:Enter"}));
  Journal().clear();
  Frames(1, kStep);  // both play
  EXPECT_EQ(Journal(), (Lines{"Attack:Update", "Idle:Update"}));
  Journal().clear();
  Frames(1, kStep);  // the cross-fade ends: the source exits
  EXPECT_EQ(Journal(), (Lines{"Attack:Update", "Idle:Exit"}));
  Journal().clear();
  Frames(1, kStep);
  EXPECT_EQ(Journal(), (Lines{"Attack:Update"}));

  Journal().clear();
  Frames(2, kStep);  // Attack (0.5 s) ends: a switch without cross-fade, enter before exit
  EXPECT_EQ(Journal(), (Lines{"Attack:Update", "Idle:Enter", "Attack:Exit"}));

  auto recorders = animator->GetBehaviours<AtRecorder>();
  ASSERT_EQ(recorders.size(), 2u);
  for (AtRecorder* r : recorders) {
    SCOPED_TRACE(r->label);
    EXPECT_TRUE(r->infoMatched) << "every call is handed its own state's info";
    EXPECT_EQ(r->layerSeen, 0);
  }
}

TEST_F(StateMachineBehaviours, AreInstancesOfTheirOwnPerAnimatorWithThePrototypesFields) {
  Build(0.0f);
  AnimatorController& shared = controller;
  Spawn();
  Animator* first = animator;
  auto* second = GameObject::Create("Villager")->AddComponent<Animator>();
  second->runtimeAnimatorController = &shared;

  first->SetTrigger("Attack");
  Frames(2, kStep);
  auto* mine = first->GetBehaviour<AtRecorder>();
  auto* theirs = second->GetBehaviour<AtRecorder>();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->label, "Idle") << "fields copied from the controller's prototype";
  EXPECT_EQ(mine->exits, 1) << "the first animator left Idle";
  EXPECT_EQ(theirs->exits, 0) << "the second did not";

  const auto* prototype = dynamic_cast<const AtRecorder*>(controller.layers[0].states[0].behaviours[0].prototype.get());
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->enters, 0) << "the prototype is never called";
  EXPECT_EQ(first->GetBehaviour<AtTriggerAfter>(), nullptr);
}

TEST_F(StateMachineBehaviours, CanDriveTheAnimatorFromTheirUpdates) {
  // "Roar after N seconds of attacking", summed over visits.
  controller.AddParameter("Attacking", PType::Bool);
  controller.AddParameter("Roar", PType::Trigger);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true).AddTransition("Attack").AddCondition(Mode::If, "Attacking").duration = 0.0f;
  auto& attack = layer.AddState("Attack", 1.0f, true);
  auto& counter = attack.AddBehaviour<AtTriggerAfter>();
  counter.seconds = 0.5f;
  counter.trigger = "Roar";
  attack.AddTransition("Idle").AddCondition(Mode::IfNot, "Attacking").duration = 0.0f;
  attack.AddTransition("Roar").AddCondition(Mode::If, "Roar").duration = 0.0f;
  auto& roar = layer.AddState("Roar", 0.25f, false).AddTransition("Idle");
  roar.hasExitTime = true;
  roar.duration = 0.0f;
  Spawn();

  animator->SetBool("Attacking", true);
  Frames(3, kStep);  // in Attack for 2 updates (the entering frame has no update): 0.25 s
  ASSERT_TRUE(InState("Attack"));
  animator->SetBool("Attacking", false);
  Frames(2, kStep);
  ASSERT_TRUE(InState("Idle"));
  animator->SetBool("Attacking", true);
  Frames(3, kStep);  // 0.5 s summed: not more than 0.5 yet
  EXPECT_TRUE(InState("Attack"));
  Frames(2, kStep);  // past 0.5: the trigger is set, and taken at the next advance
  EXPECT_TRUE(InState("Roar"));
}

TEST_F(StateMachineBehaviours, SeeExitAndEnterWhenPlayJumpsAndAThrowingOneIsLogged) {
  auto& layer = controller.AddLayer();
  auto& idle = layer.AddState("Idle", 1.0f, true);
  idle.AddBehaviour<AtThrowingBehaviour>();
  idle.AddBehaviour<AtRecorder>().label = "Idle";
  layer.AddState("Hurt", 0.5f, false).AddBehaviour<AtRecorder>().label = "Hurt";
  Spawn();

  LogCapture capture;
  Frames(1, kStep);
  EXPECT_EQ(capture.Count("Exception in OnStateEnter of AtThrowingBehaviour on Hero: enter failed"), 1);
  EXPECT_EQ(Journal(), (Lines{"Idle:Enter"})) << "the next behaviour is still called";

  Journal().clear();
  animator->Play("Hurt");
  EXPECT_TRUE(InState("Idle")) << "Play takes effect at the next advance";
  EXPECT_TRUE(Journal().empty());
  Frames(1, kStep);
  EXPECT_EQ(Journal(), (Lines{"Idle:Exit", "Hurt:Enter"}));
  Journal().clear();
  animator->Play("Hurt", 0, 0.0f);  // restart the state playing
  Frames(1, kStep);
  EXPECT_EQ(Journal(), (Lines{"Hurt:Exit", "Hurt:Enter"}));
  EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(StateMachineBehaviours, RebindMakesNewInstancesAndEntersTheDefaultStateAgain) {
  Build(0.0f);
  Spawn();
  Frames(2, kStep);
  AtRecorder* before = animator->GetBehaviour<AtRecorder>();
  ASSERT_NE(before, nullptr);
  Ref<AtRecorder> handle(before);
  animator->Rebind();
  EXPECT_FALSE(handle) << "the old instances are gone";
  Journal().clear();
  Frames(1, kStep);
  EXPECT_EQ(Journal(), (Lines{"Idle:Enter"}));
}

}  // namespace
