// Designer-wired calls: loaded and checked from content, invoked with their arguments, logged
// and skipped when their target is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/CallbackList.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace ContentTest;

// Follows a slash-separated path down from go's Transform. A path with no match gives nullptr, but
// the tests here use the result without checking it, so pass only paths that the template
// contains.
GameObject* Child(GameObject* go, const std::string& path) {
  Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

TEST(CallbackList, InvokeCallsEachTargetWithItsArgument) {
  TempContent content;
  // A reference of "#CtTarget" means the component on the object that holds the list, here the
  // root Panel, and "Button#CtTarget" means the one on the child. A bare "Button" is the
  // GameObject itself, so that call must also name the component to look up.
  content.Write({
      {"Data/Counter.json", R"({ "$type": "CtAsset" })"},
      {"Prefabs/Panel.json", R"({
  "$template": true, "name": "Panel",
  "components": [
    { "$type": "CtTarget" },
    { "$type": "CtHolder", "onUse": [
      { "target": { "$ref": "Button" }, "component": "CtTarget", "method": "Hit" },
      { "target": { "$ref": "#CtTarget" }, "method": "Add", "argument": 3 },
      { "target": { "$ref": "#CtTarget" }, "method": "Scale", "argument": 0.25 },
      { "target": { "$ref": "Button#CtTarget" }, "method": "Scale", "argument": 2 },
      { "target": { "$ref": "#CtTarget" }, "method": "Flag", "argument": true },
      { "target": { "$ref": "#CtTarget" }, "method": "Say", "argument": "hello" },
      { "target": { "$ref": "#CtTarget" }, "method": "Take", "argument": { "$ref": "Data/Counter" } },
      { "target": { "$ref": "Button#CtTarget" }, "method": "Take", "argument": { "$ref": "Button" } },
      { "target": { "$ref": "Data/Counter" }, "method": "AddCount", "argument": 5 }
    ] }
  ],
  "children": [ { "name": "Button", "components": [ { "$type": "CtTargetDerived" } ] } ]
})"},
  });
  World world;
  AssetDatabase db(content.root());
  auto* panel = db.Load<GameObject>("Prefabs/Panel");
  // Both checks stop the test instead of just marking it failed, because panel is dereferenced
  // below and a refused call would make the later counts meaningless.
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(db.Errors().empty()) << Dump(db.Errors());
  // Loading the path again gives the same object that the references resolved to. That is why
  // lastObject can be compared with this pointer and why the call's effect shows up in
  // counter->count.
  auto* counter = db.Load<CtAsset>("Data/Counter");

  // The calls are invoked on a copy, so each target inside the template has to be redirected to
  // the matching object of the copy, while the data asset stays shared.
  GameObject* copy = Instantiate(*panel);
  auto* list = &copy->GetComponent<CtHolder>()->onUse;
  EXPECT_EQ(list->GetPersistentEventCount(), 9);
  list->Invoke();

  auto* self = copy->GetComponent<CtTarget>();
  GameObject* button = Child(copy, "Button");
  auto* buttonTarget = button->GetComponent<CtTargetDerived>();
  EXPECT_EQ(buttonTarget->hits, 1);  // by the base type's name, on a GameObject target
  // Only the Add call with argument 3 touches total on the root, so any other value means a call
  // was lost, repeated or sent to the wrong object.
  EXPECT_EQ(self->total, 3);
  EXPECT_FLOAT_EQ(self->lastFloat, 0.25f);
  EXPECT_FLOAT_EQ(buttonTarget->lastFloat, 2.0f);  // an int where a float is taken
  EXPECT_TRUE(self->lastBool);
  EXPECT_EQ(self->lastString, "hello");
  EXPECT_EQ(self->lastObject, counter);
  EXPECT_EQ(buttonTarget->lastObject, button);  // an object argument inside the copy is the copy's
  EXPECT_EQ(counter->count, 5);                 // a data asset, no component named
  // The template's own objects were not called.
  EXPECT_EQ(panel->GetComponent<CtTarget>()->total, 0);
  EXPECT_EQ(Child(panel, "Button")->GetComponent<CtTarget>()->hits, 0);
}

// Two objects with one CtTarget each write to a single journal, so a test can check the order of
// calls across different targets as one sequence.
class CallbackListRuntimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The object is not kept in a member; tests reach it through a->gameObject().
    a = GameObject::Create("A")->AddComponent<CtTarget>();
    bObject = GameObject::Create("B");
    b = bObject->AddComponent<CtTarget>();
    a->journal = &journal;
    b->journal = &journal;
  }
  World world;
  std::vector<std::string> journal;
  // Borrowed pointers to objects living in the world. Once a test destroys one of those objects,
  // its pointer must not be used again.
  CtTarget* a = nullptr;
  CtTarget* b = nullptr;
  GameObject* bObject = nullptr;
};

TEST_F(CallbackListRuntimeTest, DestroyedTargetIsLoggedAndTheRestStillRun) {
  CallbackList list;
  // The fields are target, component name, method and argument. The target is already a component,
  // so the name stays empty; the next call targets the object and has to give "CtTarget". The
  // empty braces mean no argument.
  list.AddPersistentCall({Ref<Object>(a), "", "Hit", {}});
  list.AddPersistentCall({Ref<Object>(bObject), "CtTarget", "Hit", {}});
  list.AddListener([&] { journal.push_back("listener 1"); });
  list.AddListener([&] { journal.push_back("listener 2"); });
  // The target dies after its call was added, so the list has to find this out at Invoke.
  world.DestroyImmediate(a->gameObject());

  // Capturing starts right before Invoke, so the count covers that one call.
  LogCapture log;
  list.Invoke();
  EXPECT_EQ(log.Count("CallbackList: the target of Hit is missing (destroyed or never set)"), 1)
      << testing::PrintToString(log.Texts());
  // Persistent calls first, then the runtime listeners in the order they were added.
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Hit", "listener 1", "listener 2"}));

  // This drops the runtime listeners only. Both persistent calls stay, including the one whose
  // target is gone, which is why the count is still 2 at the end.
  list.RemoveAllListeners();
  journal.clear();
  list.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Hit"}));
  EXPECT_EQ(list.GetPersistentEventCount(), 2);
}

TEST_F(CallbackListRuntimeTest, UnknownComponentsAndMethodsAreLoggedAndSkipped) {
  CallbackList list;
  // Five calls that each fail for a different reason, then a good one in last place. It can run
  // only if every failure before it was skipped and did not end the loop.
  list.AddPersistentCall({Ref<Object>(bObject), "Nope", "Hit", {}});
  list.AddPersistentCall({Ref<Object>(bObject), "CtOther", "Hit", {}});
  list.AddPersistentCall({Ref<Object>(bObject), "CtTarget", "Jump", {}});
  list.AddPersistentCall({Ref<Object>(bObject), "", "Hit", {}});
  list.AddPersistentCall({Ref<Object>(b), "", "Add", CallArgument(std::string("x"))});
  list.AddPersistentCall({Ref<Object>(b), "", "Add", CallArgument(4)});

  LogCapture log;
  list.Invoke();
  // The messages appear in the order the calls were added. The whole vector is compared, so an
  // extra message, for instance from the valid sixth call, fails the test too.
  const std::vector<std::string> expected = {
      "CallbackList: cannot call Nope.Hit on \"B\": unknown component type \"Nope\"",
      "CallbackList: cannot call CtOther.Hit on \"B\": \"B\" has no CtOther component",
      "CallbackList: cannot call CtTarget.Jump on \"B\": CtTarget has no method \"Jump\"",
      "CallbackList: cannot call Hit on \"B\": a call on the object \"B\" needs a \"component\"",
      "CallbackList: cannot call Add on \"B\": it takes an int argument, the call gives a string",
  };
  EXPECT_EQ(log.Texts(), expected);
  // None of the four calls to Hit got through, and the total of 4 comes from the last call alone,
  // since the string "x" was refused and not converted.
  EXPECT_EQ(b->hits, 0);
  EXPECT_EQ(b->total, 4);
}

// Nothing is invoked here: the faults come from loading alone, so a bad name is found before the
// game runs the call.
TEST(CallbackList, NamesAreCheckedWhenTheContentLoads) {
  TempContent content;
  // Each of the ten entries in the first holder has one mistake, and the second holder gives a
  // single object where an array belongs.
  content.Write("Prefabs/T.json", R"({
  "$template": true, "name": "T",
  "components": [
    { "$type": "CtTarget" },
    { "$type": "CtHolder", "onUse": [
      { "target": { "$ref": "#CtTarget" }, "method": "Jump" },
      { "target": { "$ref": "Button" }, "component": "CtOther", "method": "Hit" },
      { "target": { "$ref": "#CtTarget" }, "method": "Add", "argument": "three" },
      { "target": { "$ref": "#CtTarget" } },
      { "target": { "$ref": "#CtTarget" }, "method": "Hit", "argumnet": 1 },
      { "method": "Hit" },
      { "target": { "$ref": "Button" }, "method": "Hit" },
      { "target": { "$ref": "#CtTarget" }, "method": "Hit", "argument": 1 },
      { "target": { "$ref": "Nope" }, "method": "Hit" },
      { "target": { "$ref": "#CtTarget" }, "method": "Add", "argument": [1] }
    ] },
    { "$type": "CtHolder", "onUse": { "method": "Hit" } }
  ],
  "children": [ { "name": "Button", "components": [ { "$type": "CtTarget" } ] } ]
})");
  AssetDatabase db(content.root());
  // A refused call does not cost the whole template, which still loads.
  ASSERT_NE(db.Load("Prefabs/T"), nullptr);
  const std::string f = "Prefabs/T.json";
  // Index 1 because CtTarget is components[0]. A call that does not suit its target is reported at
  // the entry's target, while a missing key is reported at the entry itself, such as
  // components[1].onUse[3].
  const std::string list = "components[1].onUse";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {list + "[0].target", "cannot call Jump: CtTarget has no method \"Jump\""},
      {list + "[1].target", "cannot call CtOther.Hit: \"Button\" has no CtOther component"},
      {list + "[2].target", "Add takes an int argument, the call gives a string"},
      {list + "[3]", "a call needs a \"method\""},
      {list + "[4].argumnet", "unknown key \"argumnet\" of a call"},
      {list + "[5]", "a call needs a \"target\""},
      {list + "[6].target", "a call on the object \"Button\" needs a \"component\""},
      {list + "[7].target", "Hit takes no argument, the call gives an int"},
      {list + "[8].target", "no object \"Nope\" in this template and no asset of that path"},
      {list + "[9].argument", "expected a bool, a number, a string or {\"$ref\": ...}, got an array"},
      {"components[2].onUse", "expected an array of calls, got an object"},
  };
  for (const auto& [path, part] : expected)
    EXPECT_NE(FindError(db.Errors(), f, path, part), nullptr) << path << ": " << part << "\n" << Dump(db.Errors());
  // The loop finds the eleven expected faults, and the size check rules out repeats and follow-on
  // faults.
  EXPECT_EQ(db.Errors().size(), expected.size()) << Dump(db.Errors());
}

}  // namespace
