/*
 * Tests a set of target ids whose member count can be read as a number and which fires an event
 * after each change of membership. The fixture's listener counts the events and records the member
 * count at each one, and scripted additions and removals are compared with a simple model. Further
 * tests let components join and leave with their enabled state, load a set whose event is wired in
 * JSON, and check a separate set ordered by key. The event is called onRemoved but fires for
 * additions as well, so the expected numbers of changes include both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeSetOrdered.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"
#include "tests/support/TempContent.h"

namespace RuntimeSetsTest {

// Receives the designer-wired calls of a runtime set in the content test below.
class RtCallCounter : public Engine::DataAsset {
public:
  int calls = 0;
  void Count() { ++calls; }
  static void Reflect(Engine::TypeBuilder<RtCallCounter>& t) {
    // Content finds the method by the string "Count" given here, so renaming it means changing the
    // wired JSON too.
    t.Base<Engine::DataAsset>().Field("calls", &RtCallCounter::calls).Method("Count", &RtCallCounter::Count);
  }
};

// A member the way the game's components are: it joins the set while enabled.
class RtMember : public Engine::Behaviour {
public:
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> set;
  Common::DataStructures::RuntimeSets::TargetID id;

  // Builds the id once, before the first OnEnable adds it. Keeping that id matters because
  // membership goes by identity: a new one made on each enable would be a different member.
  void Awake() override {
    id = Common::DataStructures::RuntimeSets::TargetID(Common::ConstantsAndEnums::TargetType::Rock, GetInstanceID(),
                                                       transform());
  }
  void OnEnable() override {
    // An unset reference skips the join without an error, so `set` must be assigned before the
    // object becomes active.
    if (set) set->Add(id);
  }
  void OnDisable() override {
    if (set) set->Remove(id);
  }
};

}  // namespace RuntimeSetsTest

// The string is what "$type" in the JSON of the content test refers to.
ENGINE_REGISTER_TYPE(RuntimeSetsTest::RtCallCounter, "RtCallCounter")

namespace {

using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::RuntimeSetOrdered;
using Common::DataStructures::RuntimeSets::TargetID;
using RuntimeSetsTest::RtMember;

class RuntimeListTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Attached before any id is added, so `changes` counts from the first event.
    list.onRemoved.AddListener([this] {
      ++changes;
      countsSeen.push_back(list.Count());
    });
    for (int i = 0; i < 3; ++i) owners.push_back(Engine::GameObject::Create("Owner" + std::to_string(i)));
    // The unique ids are 100, 101 and 102, in the order of `owners`.
    for (int i = 0; i < 3; ++i) ids.emplace_back(TargetType::CreatureSmall, 100 + i, owners[i]->transform());
  }

  Engine::World world;
  RuntimeListTargetIDs list;
  int changes = 0;
  std::vector<int> countsSeen;  // the count as the callback saw it
  std::vector<Engine::GameObject*> owners;
  std::vector<TargetID> ids;
};

enum class Op { Add, Remove };
struct Step {
  Op op;
  // Index into the fixture's `ids`, not a unique id.
  int id;
  int countAfter;
  // Running total since the start of the script, not the change made by this step.
  int changesAfter;
};
struct Script {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(RuntimeListTest, MembershipAndCallbacksFollowEachScript) {
  // In "remove one of several" three additions bring the total to 3, the removal makes it 4 and
  // the rejoin 5, while the count goes 1, 2, 3, 2, 3. Repeated additions and removals of absent
  // ids leave both numbers alone.
  const std::vector<Script> scripts = {
      {"add once", {{Op::Add, 0, 1, 1}}},
      {"add twice keeps one member and calls once", {{Op::Add, 0, 1, 1}, {Op::Add, 0, 1, 1}}},
      {"remove absent does nothing", {{Op::Remove, 1, 0, 0}}},
      {"remove after add", {{Op::Add, 0, 1, 1}, {Op::Remove, 0, 0, 2}, {Op::Remove, 0, 0, 2}}},
      {"remove one of several",
       {{Op::Add, 0, 1, 1}, {Op::Add, 1, 2, 2}, {Op::Add, 2, 3, 3}, {Op::Remove, 1, 2, 4}, {Op::Add, 1, 3, 5}}},
      {"remove a non-member among members", {{Op::Add, 0, 1, 1}, {Op::Remove, 2, 1, 1}}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // The list is shared by the scripts, so members left by the last one go first. The counters
    // are cleared after that, because these removals fire the event too.
    for (const TargetID& id : ids) list.Remove(id);
    changes = 0;
    countsSeen.clear();
    // Plain model of the expected members; like the list, it ignores duplicates and absent
    // entries.
    std::set<int> members;
    for (const Step& step : script.steps) {
      if (step.op == Op::Add) {
        list.Add(ids[step.id]);
        members.insert(step.id);
      } else {
        list.Remove(ids[step.id]);
        members.erase(step.id);
      }
      EXPECT_EQ(list.Count(), step.countAfter);
      EXPECT_FLOAT_EQ(list.GetValue(), static_cast<float>(step.countAfter));
      EXPECT_EQ(changes, step.changesAfter);
      // Checks all three ids, since the count alone would not show that the wrong member was
      // removed.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Contains(ids[i]), members.contains(i)) << "id " << i;
    }
  }
}

TEST_F(RuntimeListTest, CallbackRunsAfterTheChangeIsMade) {
  list.Add(ids[0]);
  list.Add(ids[1]);
  list.Remove(ids[0]);
  // An event fired ahead of the change would have recorded 0, 1, 2.
  EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 1}));
}

TEST_F(RuntimeListTest, MembershipIsByIdentityNotByEqualFields) {
  // Building an id from the same fields gives it a new identity, while copying keeps the old one.
  // Two default ids do compare equal.
  const TargetID twin(ids[0].ResourceType(), ids[0].UniqueId(), ids[0].Transform());
  const TargetID copy = ids[0];
  EXPECT_NE(twin, ids[0]);
  EXPECT_EQ(copy, ids[0]);
  EXPECT_NE(TargetID(), ids[0]);
  EXPECT_EQ(TargetID(), TargetID());

  list.Add(ids[0]);
  list.Add(twin);
  EXPECT_EQ(list.Count(), 2) << "a second id with the same fields is another member";
  // Removing through the copy takes out ids[0] and leaves the twin, which makes the third change
  // after two additions.
  list.Remove(copy);
  EXPECT_FALSE(list.Contains(ids[0]));
  EXPECT_TRUE(list.Contains(twin));
  EXPECT_EQ(changes, 3);
}

TEST_F(RuntimeListTest, TargetIdDescribesItsOwner) {
  // Moved after the id was made, so the check below shows that the position is read from the owner
  // at the time of the call.
  owners[1]->transform()->SetPosition({1, 2, 3});
  EXPECT_EQ(ids[1].ResourceType(), TargetType::CreatureSmall);
  EXPECT_EQ(ids[1].UniqueId(), 101);
  EXPECT_EQ(ids[1].Transform(), owners[1]->transform());
  EXPECT_EQ(TargetID::GetPosition(ids[1]), glm::vec3(1, 2, 3));

  const TargetID empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(ids[1]);
  EXPECT_EQ(empty.ResourceType(), TargetType::None);
  EXPECT_EQ(empty.Transform(), nullptr);
}

TEST_F(RuntimeListTest, IdOfADestroyedOwnerKeepsItsIdentityButLosesItsTransform) {
  list.Add(ids[2]);
  // These owners carry no component that leaves the list for them, so the id stays a member until
  // it is removed by hand.
  Engine::DestroyImmediate(owners[2]);
  EXPECT_EQ(ids[2].Transform(), nullptr);
  // The infinite position is what lets a nearest search pass over such an id.
  EXPECT_TRUE(std::isinf(TargetID::GetPosition(ids[2]).x));
  list.Remove(ids[2]);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(RuntimeListTest, SetValueIsIgnored) {
  list.Add(ids[0]);
  // The value is the member count, so writing it changes nothing and fires no event.
  list.SetValue(12.0f);
  EXPECT_FLOAT_EQ(list.GetValue(), 1.0f);
  EXPECT_EQ(changes, 1);
}

TEST_F(RuntimeListTest, AValueReferenceReadsTheMemberCount) {
  using Common::DataStructures::NumberVariables::NumericReference;
  const NumericReference left = NumericReference::Data(&list);
  EXPECT_FLOAT_EQ(left.Value(), 0.0f);
  list.Add(ids[0]);
  list.Add(ids[1]);
  EXPECT_FLOAT_EQ(left.Value(), 2.0f) << "read on every use, not captured";
  list.Remove(ids[0]);
  EXPECT_EQ(left.ToInt(), 1);
  EXPECT_FLOAT_EQ(list.ValueSqr(), 1.0f);
}

TEST_F(RuntimeListTest, ASnapshotCanBeWalkedWhileMembersLeave) {
  for (const TargetID& id : ids) list.Add(id);
  std::set<int> visited;
  // Walks a copy, so members can leave the live list during the loop. The first pass removes 100
  // and 102, the second 101, and the third finds nothing left to remove, yet all three are
  // visited.
  for (const TargetID& id : list.Snapshot()) {
    visited.insert(id.UniqueId());
    list.Remove(id);
    // Removing a member not yet reached: the snapshot still holds it; removing it twice is harmless.
    list.Remove(ids[2]);
  }
  EXPECT_EQ(visited, (std::set<int>{100, 101, 102}));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 6) << "three additions and three removals, the repeated removals fire nothing";
}

TEST_F(RuntimeListTest, ACallbackMayChangeMembershipAgain) {
  // A listener that evicts the first id whenever the third joins.
  list.onRemoved.AddListener([this] {
    // Testing for both ids also ends the recursion: the inner Remove fires the event again, and by
    // then ids[0] is gone.
    if (list.Contains(ids[2]) && list.Contains(ids[0])) list.Remove(ids[0]);
  });
  list.Add(ids[0]);
  list.Add(ids[2]);
  EXPECT_FALSE(list.Contains(ids[0]));
  EXPECT_TRUE(list.Contains(ids[2]));
  EXPECT_EQ(list.Count(), 1);
  // Two additions plus the removal made inside the callback.
  EXPECT_EQ(changes, 3);
}

TEST(RuntimeListMembersTest, MembersLeaveWhenDisabledOrDestroyed) {
  Engine::World world;
  RuntimeListTargetIDs list;
  auto makeMember = [&](const std::string& name) {
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);  // wired first, woken last
    auto* member = go->AddComponent<RtMember>();
    // Assigned while the object is inactive, because OnEnable looks at it when the object is
    // switched on.
    member->set = &list;
    go->SetActive(true);
    return member;
  };
  RtMember* a = makeMember("A");
  RtMember* b = makeMember("B");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.Contains(a->id));

  a->gameObject()->SetActive(false);
  EXPECT_EQ(list.Count(), 1);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(list.Count(), 2) << "the same id rejoins";

  // Copied out first, since the component must not be read once its object is destroyed.
  const TargetID bId = b->id;
  Engine::Destroy(b->gameObject());
  // Destroy is given a world step to take effect before the checks, unlike DestroyImmediate, which
  // acts at once.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.Contains(bId));
}

// ---------------------------------------------------------------- content

TEST(RuntimeListContentTest, DesignerWiredCallsRunOnEveryChangeOfMembership) {
  // Declared ahead of the database, which reads from its root, so the content outlives it.
  TestSupport::TempContent content;
  content.Write("Data/Runtime/Rocks.json", R"({
  "$type": "RuntimeListTargetIDs",
  "onRemoved": [ { "target": { "$ref": "Data/Counter" }, "method": "Count" } ]
})");
  content.Write("Data/Counter.json", R"({ "$type": "RtCallCounter" })");
  Engine::AssetDatabase db(content.root());
  auto* rocks = db.Load<RuntimeListTargetIDs>("Data/Runtime/Rocks");
  // Must be the same instance the wired event calls, or `calls` would stay 0 here.
  auto* counter = db.Load<RuntimeSetsTest::RtCallCounter>("Data/Counter");
  ASSERT_NE(rocks, nullptr) << TestSupport::Faults(db);
  ASSERT_NE(counter, nullptr) << TestSupport::Faults(db);
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);

  Engine::World world;
  auto* go = Engine::GameObject::Create("Rock");
  const TargetID id(TargetType::Rock, go->GetInstanceID(), go->transform());
  rocks->Add(id);
  rocks->Add(id);
  rocks->Remove(id);
  rocks->Remove(id);
  // Four calls but two changes: the second Add and the second Remove do nothing.
  EXPECT_EQ(counter->calls, 2);
}

// ---------------------------------------------------------------- ordered set

TEST(RuntimeSetOrderedTest, KeepsKeysAscendingAndTheFirstValueOfAKey) {
  RuntimeSetOrdered<std::string> set;
  EXPECT_TRUE(set.Add(5, "five"));
  EXPECT_TRUE(set.Add(-2, "minus two"));
  EXPECT_TRUE(set.Add(3, "three"));
  // A taken key is refused and its value kept, which is why the walk below still finds "three".
  EXPECT_FALSE(set.Add(3, "other three"));
  EXPECT_EQ(set.Count(), 3);

  // Copied into plain pairs so that order and values are compared together; insertion order was 5,
  // -2, 3.
  std::vector<std::pair<int, std::string>> walked(set.Items().begin(), set.Items().end());
  EXPECT_EQ(walked, (std::vector<std::pair<int, std::string>>{{-2, "minus two"}, {3, "three"}, {5, "five"}}));

  EXPECT_FALSE(set.Remove(4));
  EXPECT_TRUE(set.Remove(3));
  EXPECT_FALSE(set.Remove(3));
  EXPECT_FALSE(set.ContainsKey(3));
  // Once removed, the key is free again and takes the new value.
  EXPECT_TRUE(set.Add(3, "new three"));
  EXPECT_EQ(set.Items().at(3), "new three");
}

}  // namespace
