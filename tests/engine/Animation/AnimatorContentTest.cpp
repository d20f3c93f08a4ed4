// Controllers from content: the JSON loads through reflection (behaviours by type, with their
// fields), templates with an Animator play it, and the graph's own faults are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Animation/AnimationTestSupport.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace AnimationTest;
using ContentTest::Dump;
using ContentTest::FindError;
using ContentTest::TempContent;

// Loads animator graphs from temporary JSON, or builds one in code, then steps a World in fixed
// frames and reads back the states, the receiver's counts and the log. The two JSON constants form
// the sound case: a graph, and an object template that refers to it by asset path, so both are
// written before the template is loaded. Faults show at two stages: the database collects what is
// wrong in the JSON, while the rules of the graph itself are checked by Validate() and logged once
// an animator uses the controller. At both stages the sound rest is kept and plays.
constexpr const char* kController = R"({
  // A fighter: idle, an attack on a trigger that strikes once, death from any state.
  "$type": "AnimatorController",
  "parameters": [
    { "name": "Attack", "type": "Trigger" },
    { "name": "Dead", "type": "Trigger" },
    { "name": "AttackSpeed", "type": "Float", "defaultFloat": 2.0 }
  ],
  "layers": [ {
    "name": "Base Layer", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "length": 1.0, "loop": true,
        "behaviours": [ { "$type": "AtRecorder", "label": "Idle" } ],
        "transitions": [ { "destinationState": "Attack", "duration": 0,
                           "conditions": [ { "mode": "If", "parameter": "Attack" } ] } ] },
      { "name": "Attack", "length": 1.0, "speedParameter": "AttackSpeed", "tag": "Strike",
        "events": [ { "time": 0.5, "functionName": "Hit" },
                    { "normalizedTime": 0.75, "functionName": "Count", "intParameter": 4 } ],
        "behaviours": [ { "$type": "AtTriggerAfter", "seconds": 0.1, "trigger": "Nothing" },
                        { "$type": "AtRecorder", "label": "Attack" } ],
        "transitions": [ { "destinationState": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0 } ] },
      { "name": "Death", "length": 2.0 }
    ],
    "anyStateTransitions": [ { "destinationState": "Death", "duration": 0, "canTransitionToSelf": false,
                               "conditions": [ { "mode": "If", "parameter": "Dead" } ] } ]
  } ]
})";

// The "$ref" is the same asset path that the test passes to Load, so the copies can be compared
// with that controller by pointer. AtReceiver sits beside the Animator because events reach only
// the behaviours of the animator's own object.
constexpr const char* kFighter = R"({
  "$template": true, "name": "Fighter",
  "components": [
    { "$type": "Animator", "runtimeAnimatorController": { "$ref": "Animation/Fighter" }, "speed": 1.0 },
    { "$type": "AtReceiver" }
  ]
})";

TEST(AnimatorContent, AControllerFromJsonPlaysInACopiedTemplate) {
  TempContent content;
  content.Write({{"Animation/Fighter.json", kController}, {"Prefabs/Fighter.json", kFighter}});
  Journal().clear();
  World world;
  AssetDatabase db(content.root());
  auto* controller = db.Load<AnimatorController>("Animation/Fighter");
  auto* fighter = db.Load<GameObject>("Prefabs/Fighter");
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(fighter, nullptr);
  ASSERT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  // The graph passes although one behaviour names the undeclared trigger 'Nothing': Validate()
  // does not report a behaviour's own fields, so that mistake shows only as a log line while
  // playing.
  EXPECT_TRUE(controller->Validate().empty());
  ASSERT_EQ(controller->layers.size(), 1u);
  ASSERT_EQ(controller->layers[0].states.size(), 3u);
  EXPECT_EQ(controller->layers[0].states[1].behaviours.size(), 2u);

  GameObject* one = Instantiate(*fighter);
  GameObject* two = Instantiate(*fighter);
  auto* a = one->GetComponent<Animator>();
  auto* b = two->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->runtimeAnimatorController.Get(), controller) << "the copies share the asset";

  LogCapture capture;
  a->SetTrigger("Attack");
  world.StepFrames(1, 0.125f);  // into Attack
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Strike"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
  world.StepFrames(3, 0.125f);  // to 0.75 at speed 2: past the strike at 0.5, the count at 0.75 is next
  auto* receiver = one->GetComponent<AtReceiver>();
  EXPECT_EQ(receiver->hits, 1);
  // An event fires in the frame that starts at or before its time and ends after it. Attack moves
  // 0.125 * 2 = 0.25 per frame, so the third frame, 0.5 to 0.75, fires Hit at 0.5, while Count at
  // 0.75 waits for the frame that starts there.
  EXPECT_EQ(receiver->total, 0);
  world.StepFrames(1, 0.125f);
  EXPECT_EQ(receiver->total, 4);
  // The first of these frames runs from 1.0 to 1.25, which passes the exit time and leaves Attack;
  // the second already plays Idle.
  world.StepFrames(2, 0.125f);  // past its end: back to Idle
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(two->GetComponent<AtReceiver>()->hits, 0) << "the other copy did not attack";
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // Behaviours came with their fields, one set per copy.
  auto* counter = a->GetBehaviour<AtTriggerAfter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_FLOAT_EQ(counter->seconds, 0.1f);
  EXPECT_EQ(counter->trigger, "Nothing");
  // Different pointers show that each animator owns its behaviour objects, so what one copy
  // records cannot mix with the other's, although both use one controller.
  EXPECT_NE(counter, b->GetBehaviour<AtTriggerAfter>());
  const auto labels = a->GetBehaviours<AtRecorder>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->label, "Idle");
  EXPECT_EQ(labels[1]->label, "Attack");
  EXPECT_EQ(labels[1]->enters, 1);
  EXPECT_EQ(labels[1]->exits, 1);
  EXPECT_EQ(capture.Count("Parameter 'Nothing' does not exist."), 1) << "the behaviour's trigger is not in the graph";

  b->SetTrigger("Dead");
  world.StepFrames(1, 0.125f);
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Death"));
}

// Each slot is broken in its own way, and each check ties the message to a JSON path. A bad value
// or field name is reported on that field, as in [0].$type; a missing "$type" has no field to
// point at, so the slot itself, [3], is named.
TEST(AnimatorContent, StateBehavioursOfUnknownOrWrongTypesAreContentFaults) {
  TempContent content;
  content.Write("Animation/Broken.json", R"({
    "$type": "AnimatorController",
    "layers": [ { "states": [ { "name": "Idle", "behaviours": [
      { "$type": "NoSuchBehaviour" },
      { "$type": "AtReceiver" },
      { "$type": "AtRecorder", "lable": "typo" },
      { "label": "no type" }
    ] } ] } ]
  })");
  AssetDatabase db(content.root());
  auto* controller = db.Load<AnimatorController>("Animation/Broken");
  // Faults inside the asset do not make Load fail. They are only gathered in Errors(), so a null
  // check alone would not reveal them.
  ASSERT_NE(controller, nullptr);
  const auto& errors = db.Errors();
  const std::string base = "layers[0].states[0].behaviours";
  EXPECT_NE(FindError(errors, "Animation/Broken.json", base + "[0].$type", "unknown type \"NoSuchBehaviour\""), nullptr)
      << Dump(errors);
  EXPECT_NE(FindError(errors, "Animation/Broken.json", base + "[1].$type", "AtReceiver is not a StateMachineBehaviour"),
            nullptr)
      << Dump(errors);
  EXPECT_NE(FindError(errors, "Animation/Broken.json", base + "[2].lable", "unknown field \"lable\""), nullptr)
      << Dump(errors);
  EXPECT_NE(FindError(errors, "Animation/Broken.json", base + "[3]", "needs a \"$type\""), nullptr) << Dump(errors);

  // The sound one still plays; the broken slots are empty and left out.
  World world;
  auto* animator = GameObject::Create("Probe")->AddComponent<Animator>();
  animator->runtimeAnimatorController = controller;
  // Slots 0, 1 and 3 yield no behaviour. Slot 2 has a valid type and one misspelt field, so it is
  // still created and is the one counted.
  EXPECT_EQ(animator->GetBehaviours().size(), 1u);
}

TEST(AnimatorContent, GraphFaultsAreListedAndLoggedOnceAndTheRestPlays) {
  AnimatorController controller;
  controller.SetName("Villager");
  using Mode = AnimatorConditionMode;
  using PType = AnimatorControllerParameterType;
  controller.AddParameter("Running", PType::Bool);
  controller.AddParameter("Speed", PType::Float);
  auto& layer = controller.AddLayer();
  layer.defaultState = "Sleep";
  // Transitions are numbered from 0 in the order they are added, and the expected messages contain
  // these numbers, so inserting one here shifts the texts below. Only number 4 survives.
  auto& idle = layer.AddState("Idle", 1.0f, true);
  idle.AddTransition("Swim").AddCondition(Mode::If, "Running");                 // no such state
  idle.AddTransition("Run").AddCondition(Mode::If, "Runing");                   // no such parameter
  idle.AddTransition("Run").AddCondition(Mode::Equals, "Speed", 1);             // not for floats
  idle.AddTransition("Run");                                                    // can never be taken
  idle.AddTransition("Run").AddCondition(Mode::If, "Running").duration = 0.0f;  // sound
  idle.AddEvent(2.0f, "Hit");
  auto& run = layer.AddState("Run", 0.0f, true);
  run.speedParameter = "Running";
  // A second Idle provokes the duplicate report. The first is kept together with its transitions,
  // which is why the step into Run at the end still works.
  layer.AddState("Idle");

  const std::string idleAt = "state 'Idle' of layer 'Base Layer'";
  const std::string runAt = "state 'Run' of layer 'Base Layer'";
  const std::string leftOut = "; the transition is left out";
  const std::vector<std::string> expected = {
      runAt + ": length must be above 0 seconds",
      runAt + ": speed parameter 'Running' is not a Float",
      idleAt + " is declared twice; the first is kept",
      idleAt + ": event 'Hit' lies outside the clip; moved to its nearer end",
      "layer 'Base Layer': default state 'Sleep' does not exist",
      idleAt + ", transition 0 to 'Swim': the destination state does not exist" + leftOut,
      idleAt + ", transition 1 to 'Run': condition on unknown parameter 'Runing'" + leftOut,
      idleAt + ", transition 2 to 'Run': Equals does not apply to the Float 'Speed'" + leftOut,
      idleAt +
          ", transition 3 to 'Run' has neither conditions nor an exit time, so it could never be taken; it is left out",
  };
  std::vector<std::string> problems = controller.Validate();
  std::vector<std::string> sortedExpected = expected;
  // Sorting both lists keeps the order of Validate() out of the comparison, while a missing, extra
  // or repeated message still fails it.
  std::sort(problems.begin(), problems.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(problems, sortedExpected);

  World world;
  LogCapture capture;
  auto* a = GameObject::Create("Villager")->AddComponent<Animator>();
  auto* b = GameObject::Create("Villager")->AddComponent<Animator>();
  a->runtimeAnimatorController = &controller;
  b->runtimeAnimatorController = &controller;
  a->SetBool("Running", true);
  b->SetBool("Running", false);
  // Two animators share the controller, yet each fault counts once, so the report goes by
  // controller and not by animator. The capture began after Validate(), which means these lines
  // come from the animators taking up the graph, and that has happened before the first frame is
  // stepped.
  for (const std::string& p : expected) EXPECT_EQ(capture.Count("AnimatorController 'Villager': " + p), 1) << p;
  world.StepFrames(1, 0.125f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run")) << "the sound transition plays";
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the first state stands in for the missing default";
}

}  // namespace
