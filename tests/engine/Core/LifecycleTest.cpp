/*
 * Checks the order in which a world calls its behaviours. A probe writes each callback to a
 * journal that the fixture shares through a global pointer, and the tests compare it with an
 * expected list. Make names and adds a probe, Frame steps the world by one fixed step, and Take
 * returns the calls since the last Take and empties the journal. Tests that are not about waking
 * or starting run a frame and call Take first, so those calls do not mix with the ones under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"

namespace {
using namespace Engine;

// Set only while a LifecycleTest runs. Probe checks it for null, but LateOnly and FixedOnly write
// through it unchecked, so they belong in tests of that fixture.
std::vector<std::string>* g_journal = nullptr;
std::string g_nextName = "p";  // name given to the next probe made (Awake runs inside AddComponent)

// Writes every lifecycle call to the journal as "<name>.<Call>".
class Probe : public Behaviour {
public:
  // Read while the probe is constructed, so the name is already there when Awake writes its line.
  std::string tagName = g_nextName;
  std::function<void(Probe&)> onFixedUpdate;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onLateUpdate;
  std::function<void(Probe&)> onAwake;
  void Note(const char* what) {
    if (g_journal) g_journal->push_back(tagName + "." + what);
  }
  void Awake() override {
    // The call is noted before the hook runs, here and in the other passes, so whatever the hook
    // causes comes after it in the journal.
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    Note("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Reflecting tagName is what lets a copy keep its original's name: the copied root logs
  // root.Awake although g_nextName is "child" by then. The hooks are not reflected, so a test sets
  // them on the copy itself.
  static void Reflect(TypeBuilder<Probe>& t) { t.Base<Behaviour>().Field("tagName", &Probe::tagName); }
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { g_journal = &journal; }
  // Runs before the fixture's members are destroyed, so a probe called while the world goes away
  // finds null and writes nothing.
  void TearDown() override { g_journal = nullptr; }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // One frame of exactly one fixed step.
  void Frame() { world.Step(0.02f); }
  Probe* Make(GameObject* go, const std::string& name) {
    g_nextName = name;
    return go->AddComponent<Probe>();
  }
  std::vector<std::string> journal;
  // Being the newest world makes it the current one, which is why GameObject::Create needs no
  // world passed in.
  World world;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  auto* go = GameObject::Create("A");
  Make(go, "a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
  auto* go = GameObject::Create("A");
  // Must come before the probe is added, as adding one to an active object wakes it at once.
  go->SetActive(false);
  Make(go, "a");
  Frame();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));  // Awake only once
  Frame();
  // Start was still owed from before: the object was switched on, off and on again without a frame
  // between, and it comes ahead of the first FixedUpdate.
  EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsForEnableToStart) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  auto* p = Make(go, "a");
  // Disabled while the object is still inactive, so activation brings Awake without OnEnable.
  p->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationEnablesThem) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  Make(parent, "p");
  Make(child, "c");
  Frame();
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched; only the parent's state makes it inactive in the hierarchy.
  // That is why reactivating the parent is enough to enable it again.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyInUpdateTakesEffectAtEndOfFrame) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  bool destroyNow = false;
  // a updates before b, so the b.Update that follows in the same frame shows that Destroy only
  // marks the object.
  Make(a, "a")->onUpdate = [&](Probe&) {
    if (destroyNow) Destroy(b);
  };
  Ref<Probe> bRef = Make(b, "b");
  Frame();
  Take();
  destroyNow = true;
  Frame();
  // b still updates and late-updates in the frame it is destroyed, then goes.
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                           "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_EQ(bRef.Get(), nullptr);
  // WasSet tells a handle whose target has died from one that was never assigned; both read as
  // null.
  EXPECT_TRUE(bRef.WasSet());
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksAtOnceAndHandlesGoEmpty) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  // Both handles point at the child while only the parent is destroyed, so they show that
  // destruction reaches down the hierarchy.
  Ref<GameObject> childRef = child;
  Ref<Probe> probe = Make(child, "c");
  Take();
  DestroyImmediate(parent);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probe);
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, BehaviourCreatedDuringAFrameStartsBeforeLateUpdateUnlessCreatedInIt) {
  struct Case {
    const char* where;
    // A pointer to member, so one loop can install the same creating hook in a different pass for
    // each case.
    std::function<void(Probe&)> Probe::*hook;
    Calls firstFrame;
    Calls secondFrame;
  };
  const Calls steady{"a.FixedUpdate", "n.FixedUpdate", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"};
  // A behaviour made in LateUpdate is too late for Start in that frame, so its Start opens the
  // next one, ahead of the fixed step.
  Calls lateStart = steady;
  lateStart.insert(lateStart.begin(), "n.Start");
  // In the first case n is made during the fixed pass. It misses that pass and also Update, then
  // gets Start just before LateUpdate, so its first full frame is the second one.
  const std::vector<Case> cases = {
      {"FixedUpdate",
       &Probe::onFixedUpdate,
       {"a.Start", "a.FixedUpdate", "n.Awake", "n.OnEnable", "a.Update", "n.Start", "a.LateUpdate", "n.LateUpdate"},
       steady},
      {"Update",
       &Probe::onUpdate,
       {"a.Start", "a.FixedUpdate", "a.Update", "n.Awake", "n.OnEnable", "n.Start", "a.LateUpdate", "n.LateUpdate"},
       steady},
      {"LateUpdate",
       &Probe::onLateUpdate,
       {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "n.Awake", "n.OnEnable"},
       lateStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    GameObject* a = GameObject::Create("A");
    GameObject* n = nullptr;
    Make(a, "a")->*c.hook = [&](Probe&) {
      // The hook runs in both frames but must create only one object.
      if (n) return;
      n = GameObject::Create("N");
      Make(n, "n");
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), c.firstFrame);
    Frame();
    EXPECT_EQ(Take(), c.secondFrame);
    // Both objects go before the next case, or their calls would show up in its journal.
    DestroyImmediate(a);
    DestroyImmediate(n);
    Take();
  }
}

TEST_F(LifecycleTest, DestroyedBeforeStartNeverStarts) {
  auto* go = GameObject::Create("A");
  Make(go, "a");
  DestroyImmediate(go);
  // A frame after the destruction shows that the pending Start was dropped with the object.
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DeferredDestroyStillRunsThatFrame) {
  auto* go = GameObject::Create("A");
  Make(go, "a");
  // Unlike DestroyImmediate above, this leaves the object in place until the end of the coming
  // frame, so it still gets its Start and one call of each pass.
  Destroy(go);
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                           "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveFromStartNeverGetsOnDestroy) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  Make(go, "a");
  DestroyImmediate(go);
  // The probe never woke, so there is no Awake for an OnDestroy to answer.
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  auto* go = GameObject::Create("A");
  Make(go, "a");
  world.Step(0.02f);
  Take();
  // With no scaled time passing, no fixed step comes due, but Update and LateUpdate still run once
  // a frame.
  world.time().timeScale = 0.0f;
  world.Step(0.02f);
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
  world.time().timeScale = 1.0f;
  world.Step(0.05f);  // 0.05 s: two fixed steps, 0.01 s carried over
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  // The 0.01 s carried over and this 0.01 s add up to one fixed step of 0.02 s.
  world.Step(0.01f);
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiatedCopyWakesAfterItIsComplete) {
  auto* original = GameObject::Create("T");
  original->SetActive(false);
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(original->transform());
  Make(original, "root");
  Make(child, "child");
  // No real child count is -1, so the value also shows if the hook never ran.
  int seenChildren = -1;
  auto* copy = Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());  // a copy of an inactive original is born inactive
  EXPECT_TRUE(Take().empty());
  // Set before activation, while the copy has yet to wake. Seeing one child from the root's Awake
  // proves the hierarchy was attached before the first callback.
  copy->GetComponent<Probe>()->onAwake = [&](Probe& p) { seenChildren = p.transform()->childCount(); };
  copy->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(seenChildren, 1);
  // Only the root of the copy gets the suffix; the child keeps its plain name.
  EXPECT_EQ(copy->name(), "T(Clone)");
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Child");
}

TEST(WorldCurrentTest, DestroyedWorldsNeverLeaveADeadOneCurrent) {
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  EXPECT_EQ(World::Current(), second.get());
  first.reset();  // not current: the current one stays
  EXPECT_EQ(World::Current(), second.get());
  second.reset();  // would hand back to the first, which is gone
  EXPECT_EQ(World::Current(), nullptr);

  World outer;
  {
    World inner;
    EXPECT_EQ(World::Current(), &inner);
  }
  // Here the earlier world is still alive when the inner one ends, so it becomes current again.
  EXPECT_EQ(World::Current(), &outer);
}

TEST_F(LifecycleTest, TimeInsideAFixedStepIsThatStepsOwnTime) {
  std::vector<double> fixedReads, fixedTimes, updateReads;
  Probe* p = Make(GameObject::Create("A"), "a");
  // Brings fixed time to 0.02, so the three steps of the next frame read 0.04, 0.06 and 0.08.
  world.Step(0.02f);
  p->onFixedUpdate = [&](Probe&) {
    fixedReads.push_back(Time::time());
    fixedTimes.push_back(Time::fixedTime());
  };
  p->onUpdate = [&](Probe&) {
    updateReads.push_back(Time::time());
    fixedTimes.push_back(Time::fixedTime());
  };
  world.Step(0.06f);  // three fixed steps in one frame
  ASSERT_EQ(fixedReads.size(), 3u);
  EXPECT_NEAR(fixedReads[0], 0.04, 1e-5);
  EXPECT_NEAR(fixedReads[1], 0.06, 1e-5);
  EXPECT_NEAR(fixedReads[2], 0.08, 1e-5);
  ASSERT_EQ(updateReads.size(), 1u);
  EXPECT_NEAR(updateReads[0], 0.08, 1e-5);
  // fixedTime() reads the last step's time everywhere.
  ASSERT_EQ(fixedTimes.size(), 4u);
  // Entries 0 to 2 come from the fixed steps and entry 3 from Update, which still reads the time
  // of the last step.
  EXPECT_NEAR(fixedTimes[1], 0.06, 1e-5);
  EXPECT_NEAR(fixedTimes[3], 0.08, 1e-5);
}

// The handle is taken by value, so the routine keeps its own copy across the wait. The journal is
// a reference and must outlive the routine.
Routine NoteAtEndOfFrame(std::vector<std::string>& journal, Ref<GameObject> watched) {
  co_await WaitForEndOfFrame();
  journal.push_back(watched ? "end of frame: B alive" : "end of frame: B gone");
}

TEST_F(LifecycleTest, ObjectsDestroyedDuringAFrameAreGoneBeforeRenderAndEndOfFrameRoutines) {
  auto* a = GameObject::Create("A");
  Ref<GameObject> b = GameObject::Create("B");
  Ref<GameObject> c = GameObject::Create("C");
  Probe* pa = Make(a, "a");
  Frame();
  pa->onUpdate = [&](Probe& self) {
    Destroy(b.Get());
    // b is still alive when the routine starts; the handle is tested only after the wait, once the
    // destruction has been carried out.
    self.StartCoroutine(NoteAtEndOfFrame(journal, b));
  };
  // LateUpdate is the last behaviour pass before rendering, so c is the tightest case: marked
  // there, it must still be gone when the render system runs.
  pa->onLateUpdate = [&](Probe&) { Destroy(c.Get()); };
  world.AddSystem(FramePhase::Render, [&] { journal.push_back(b || c ? "render: alive" : "render: gone"); });
  Take();
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "render: gone", "end of frame: B gone"}));
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
}

// Behaviours overriding only some per-frame hooks, one of them through a base class.
class LateOnlyBase : public Behaviour {
public:
  // Uses the object's name in place of a tag, so the objects made for these classes carry lower
  // case names like the probes' tags.
  void LateUpdate() override { g_journal->push_back(gameObject()->name() + ".LateUpdate"); }
};
// Overrides nothing itself, so its LateUpdate is found only if overrides inherited from a base
// class count.
class LateOnly final : public LateOnlyBase {};
class FixedOnly final : public Behaviour {
public:
  void FixedUpdate() override { g_journal->push_back(gameObject()->name() + ".FixedUpdate"); }
};

TEST_F(LifecycleTest, EachPassReachesTheBehavioursThatOverrideItInOrderOfEnabling) {
  Probe* x = Make(GameObject::Create("X"), "x");
  GameObject::Create("y")->AddComponent<LateOnly>();
  GameObject::Create("z")->AddComponent<FixedOnly>();
  Make(GameObject::Create("W"), "w");
  Frame();
  Take();
  // The order of enabling starts as x, y, z, w and becomes y, z, w, x. Each pass keeps that order
  // and leaves out those that do not override it: the fixed pass reaches z, w, x and the late pass
  // y, w, x.
  x->SetEnabled(false);
  x->SetEnabled(true);  // enabled again: now the last of the list
  Take();
  // The second frame shows that the new order lasts.
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    EXPECT_EQ(Take(), (Calls{"z.FixedUpdate", "w.FixedUpdate", "x.FixedUpdate", "w.Update", "x.Update", "y.LateUpdate",
                             "w.LateUpdate", "x.LateUpdate"}));
  }
  // Disabling and enabling x again must not leave it counted twice or dropped.
  EXPECT_EQ(world.LiveBehaviourCount(), 4u);
}

TEST_F(LifecycleTest, TweensAdvanceAfterTheAfterUpdateSystemsAndBeforeLateUpdate) {
  TweenManager tweens;
  TweenManager* previous = Tweens::SetManager(&tweens);
  float value = 0.0f;
  std::vector<float> seenBySystem, seenInLateUpdate;
  world.AddSystem(FramePhase::AfterUpdate, [&] { seenBySystem.push_back(value); });
  Make(GameObject::Create("A"), "a")->onLateUpdate = [&](Probe&) { seenInLateUpdate.push_back(value); };
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  world.StepFrames(3, 0.1f);
  ASSERT_EQ(seenInLateUpdate.size(), 3u);
  // The tween goes linearly from 0 to 10 in 1 s, so each 0.1 s frame adds 1. LateUpdate reads 1,
  // 2, 3 while the system, running before the tweens, reads 0, 1, 2.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(seenInLateUpdate[i], static_cast<float>(i + 1), 1e-4f);  // advanced this frame
    EXPECT_NEAR(seenBySystem[i], static_cast<float>(i), 1e-4f);          // not yet
  }
  // The local manager ends with this test, so the previous one goes back in its place first.
  Tweens::SetManager(previous);
}

}  // namespace

ENGINE_REGISTER_TYPE(Probe, "LifecycleProbe")
