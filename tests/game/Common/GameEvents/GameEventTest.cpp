// Raise order, chained events and registration changes made while an event is being raised.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"

namespace {
using Common::GameEvents::GameEvent;
using Common::GameEvents::IGameEventListener;

// Checks in which order GameEvent notifies its chained events and listeners, and when a change to
// the listener set takes effect. Probe is the listener in most tests: it counts its calls, can
// write its name to a shared trace and then runs an optional hook. Through that hook a test adds,
// removes, raises, throws or destroys in the middle of a raise. Such changes stay pending until
// the outermost raise ends, so tests look at the event both inside the hook and after Raise
// returns.
struct Probe final : IGameEventListener {
  explicit Probe(std::string n, std::vector<std::string>* t = nullptr) : name(std::move(n)), trace(t) {}
  void OnEventRaised() override {
    // Counted and traced before the hook runs, so the record is right even if the hook raises the
    // event again or throws.
    ++calls;
    if (trace) trace->push_back(name);
    if (onRaised) onRaised();
  }
  std::string name;
  // Not owned, and null when the order does not matter. Probes that share one vector give a single
  // sequence across several events.
  std::vector<std::string>* trace;
  int calls = 0;
  std::function<void()> onRaised;
};

// The caller owns the event. References in an onRaise list do not keep it alive, so every chained
// event needs an owner that outlasts the raise.
std::unique_ptr<GameEvent> MakeEvent(const std::string& name) {
  auto e = std::make_unique<GameEvent>();
  e->SetName(name);
  return e;
}

TEST(GameEvent, NotifiesEveryRegisteredListenerOnceAndIgnoresDuplicates) {
  auto e = MakeEvent("OnLevelLoaded");
  Probe a("a"), b("b");
  e->AddListener(&a);
  e->AddListener(&b);
  // Adding a again changes nothing: the count stays at 2, and one removal is enough to take it
  // out.
  e->AddListener(&a);
  EXPECT_EQ(e->ListenerCount(), 2u);
  e->Raise();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  e->RemoveListener(&a);
  e->RemoveListener(&a);  // no longer registered: nothing
  e->Raise();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);
  EXPECT_FALSE(e->IsExecuting());
}

TEST(GameEvent, ChainedEventsRunFirstInOrderEachToItsEnd) {
  std::vector<std::string> trace;
  auto root = MakeEvent("Root"), first = MakeEvent("First"), nested = MakeEvent("Nested"), second = MakeEvent("Second");
  first->onRaise = {Engine::Ref<GameEvent>(nested.get())};
  // The empty reference between the two events must be skipped without ending the chain, or second
  // would never be raised.
  root->onRaise = {Engine::Ref<GameEvent>(first.get()), Engine::Ref<GameEvent>(), Engine::Ref<GameEvent>(second.get())};
  Probe r("root", &trace), f("first", &trace), n("nested", &trace), s("second", &trace);
  root->AddListener(&r);
  first->AddListener(&f);
  nested->AddListener(&n);
  second->AddListener(&s);

  bool rootExecutingDuringChain = false;
  // Sampled two levels down, to show that root is already marked as executing before its own
  // listeners have their turn.
  n.onRaised = [&] { rootExecutingDuringChain = root->IsExecuting(); };
  root->Raise();
  // Root raises first, which raises nested before its own listener, giving "nested", "first". Then
  // comes second, and root's own listener is last.
  EXPECT_EQ(trace, (std::vector<std::string>{"nested", "first", "second", "root"}));
  EXPECT_TRUE(rootExecutingDuringChain);
  EXPECT_FALSE(root->IsExecuting());
}

// An empty listener set alone must not end the raise early, because the chain may still have
// listeners to reach.
TEST(GameEvent, ChainAloneIsRaisedWithoutOwnListeners) {
  auto root = MakeEvent("Root"), chained = MakeEvent("Chained");
  root->onRaise = {Engine::Ref<GameEvent>(chained.get())};
  Probe p("p");
  chained->AddListener(&p);
  root->Raise();
  EXPECT_EQ(p.calls, 1);
}

// With neither listeners nor a chain, the raise leaves the event idle and the capture empty.
TEST(GameEvent, RaiseWithNothingToNotifyLogsAndChangesNothing) {
  Engine::LogCapture capture;
  auto e = MakeEvent("Empty");
  e->Raise();
  EXPECT_FALSE(e->IsExecuting());
  EXPECT_EQ(e->ListenerCount(), 0u);
  EXPECT_TRUE(capture.Lines().empty());
}

// What a listener ("actor") does on its first notification, and what that leaves behind. The
// other listeners: "other" is registered from the start, "fresh" is not.
struct RegistrationCase {
  const char* name;
  // Receives the event and all three probes, so that one signature serves each row whichever probe
  // it acts on.
  std::function<void(GameEvent&, Probe& actor, Probe& other, Probe& fresh)> action;
  int actorCalls;  // after two raises
  int otherCalls;
  int freshCalls;
  bool actorRegistered;  // after the first raise
  bool otherRegistered;
  bool freshRegistered;
  // Expected number of postponed add requests that are logged. A request with no effect, such as
  // adding a registered listener, logs nothing.
  int addLines;
  int removeLines;
};

void PrintTo(const RegistrationCase& c, std::ostream* os) {
  *os << c.name;
}

class GameEventRegistrationDuringRaise : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(GameEventRegistrationDuringRaise, IsLoggedAndTakesEffectWhenTheRaiseEnds) {
  const RegistrationCase& c = GetParam();
  auto e = MakeEvent("Channel");
  Probe actor("actor"), other("other"), fresh("fresh");
  e->AddListener(&actor);
  e->AddListener(&other);
  // Limits the action to the first raise. The second raise then only measures who is still
  // registered.
  bool done = false;
  // Starts false and is checked after the raise, so the test also fails if the hook never ran.
  bool pendingSeenDuringRaise = false;
  actor.onRaised = [&] {
    if (done) return;
    done = true;
    c.action(*e, actor, other, fresh);
    // Nothing has changed yet: the listeners still being notified are the ones at the start.
    pendingSeenDuringRaise = e->HasListener(&actor) && e->HasListener(&other) && !e->HasListener(&fresh);
  };

  Engine::LogCapture capture;
  e->Raise();
  EXPECT_TRUE(pendingSeenDuringRaise);
  EXPECT_EQ(other.calls, 1) << "a listener registered at the start is notified by that raise";
  EXPECT_EQ(fresh.calls, 0) << "a listener added during a raise waits for the next one";
  EXPECT_EQ(e->HasListener(&actor), c.actorRegistered);
  EXPECT_EQ(e->HasListener(&other), c.otherRegistered);
  EXPECT_EQ(e->HasListener(&fresh), c.freshRegistered);
  EXPECT_EQ(e->PendingAddCount(), 0u);
  EXPECT_EQ(e->PendingRemoveCount(), 0u);
  EXPECT_EQ(capture.Count("Try add executing event"), c.addLines);
  EXPECT_EQ(capture.Count("Try remove executing event"), c.removeLines);
  // The two messages must account for the whole log, so any other line fails the case.
  EXPECT_EQ(static_cast<int>(capture.Lines().size()), c.addLines + c.removeLines);

  // Shows the new set in use. For RemovesItself the actor stays at 1 call, other reaches 2 and
  // fresh stays at 0.
  e->Raise();
  EXPECT_EQ(actor.calls, c.actorCalls);
  EXPECT_EQ(other.calls, c.otherCalls);
  EXPECT_EQ(fresh.calls, c.freshCalls);
}

// After the action, the numbers in a row are the calls of actor, other and fresh over both raises,
// then the three registrations after the first raise, then the add and remove log lines.
const RegistrationCase kRegistrationCases[] = {
    {"RemovesItself", [](GameEvent& e, Probe& a, Probe&, Probe&) { e.RemoveListener(&a); }, 1, 2, 0, false, true, false,
     0, 1},
    {"RemovesAnother", [](GameEvent& e, Probe&, Probe& o, Probe&) { e.RemoveListener(&o); }, 2, 1, 0, true, false,
     false, 0, 1},
    {"AddsANewOne", [](GameEvent& e, Probe&, Probe&, Probe& f) { e.AddListener(&f); }, 2, 2, 1, true, true, true, 1, 0},
    {"AddsANewOneTwice",
     [](GameEvent& e, Probe&, Probe&, Probe& f) {
       e.AddListener(&f);
       // Fresh is still unregistered at this point, so the second request is logged as well. Only
       // one registration results: the next raise calls fresh once, not twice.
       e.AddListener(&f);
     },
     2, 2, 1, true, true, true, 2, 0},
    {"AddsOneAlreadyRegistered", [](GameEvent& e, Probe&, Probe& o, Probe&) { e.AddListener(&o); }, 2, 2, 0, true, true,
     false, 0, 0},
    {"RemovesOneNotRegistered", [](GameEvent& e, Probe&, Probe&, Probe& f) { e.RemoveListener(&f); }, 2, 2, 0, true,
     true, false, 0, 0},
    // The removal looks at the registered set only, so a pending addition survives it.
    {"AddsThenRemovesANewOne",
     [](GameEvent& e, Probe&, Probe&, Probe& f) {
       e.AddListener(&f);
       // Logs nothing, as fresh is not in the registered set yet, which leaves one add line and no
       // remove line.
       e.RemoveListener(&f);
     },
     2, 2, 1, true, true, true, 1, 0},
    // Still registered while the raise runs, so asking to be added back does nothing: it goes.
    {"RemovesItselfThenAddsItselfBack",
     [](GameEvent& e, Probe& a, Probe&, Probe&) {
       e.RemoveListener(&a);
       e.AddListener(&a);
     },
     1, 2, 0, false, true, false, 0, 1},
    {"RemovesItselfTwice",
     [](GameEvent& e, Probe& a, Probe&, Probe&) {
       e.RemoveListener(&a);
       // The actor is still registered while the raise runs, so both requests are logged, though
       // it leaves only once.
       e.RemoveListener(&a);
     },
     1, 2, 0, false, true, false, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameEventRegistrationDuringRaise, ::testing::ValuesIn(kRegistrationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameEvent, NestedRaiseOfTheSameEventKeepsChangesBackUntilTheOutermostEnds) {
  auto e = MakeEvent("Channel");
  Probe a("a"), fresh("fresh");
  e->AddListener(&a);
  int depth = 0;
  a.onRaised = [&] {
    // The inner raise calls this hook again with depth 2. Without the check it would recurse
    // without end.
    if (++depth == 1) {
      e->AddListener(&fresh);
      e->Raise();  // the inner raise ends first; the addition still waits for the outer one
      EXPECT_FALSE(e->HasListener(&fresh));
      EXPECT_TRUE(e->IsExecuting());
    }
  };
  e->Raise();
  // One call comes from the outer raise and one from the inner. Fresh misses both because it joins
  // only after the outer one, so the end of an inner raise must not clear the executing state.
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(fresh.calls, 0);
  EXPECT_TRUE(e->HasListener(&fresh));
  EXPECT_FALSE(e->IsExecuting());
}

TEST(GameEvent, ExceptionFromAListenerStillEndsTheRaise) {
  auto e = MakeEvent("Channel");
  Probe a("a"), fresh("fresh");
  e->AddListener(&a);
  a.onRaised = [&] {
    // Requested before the throw, so that a pending change exists when the exception leaves Raise.
    // The exception must reach the caller, yet the event still has to leave its executing state
    // and apply the addition; otherwise later changes would stay pending.
    e->AddListener(&fresh);
    throw std::runtime_error("listener fault");
  };
  EXPECT_THROW(e->Raise(), std::runtime_error);
  EXPECT_FALSE(e->IsExecuting());
  EXPECT_TRUE(e->HasListener(&fresh));
}

// A component listener that never unregisters: once destroyed it must not be called.
class Careless final : public Engine::Behaviour, public IGameEventListener {
public:
  void OnEventRaised() override { ++*calls; }
  // Points to a counter outside the component, so it can be read after the component is destroyed.
  // It must be set before the first raise, since OnEventRaised dereferences it unchecked.
  int* calls = nullptr;
};

TEST(GameEvent, DestroyedObjectListenerIsSkippedAndDropped) {
  Engine::World world;
  auto e = MakeEvent("Channel");
  int calls = 0;
  auto* go = Engine::GameObject::Create("Careless");
  auto* careless = go->AddComponent<Careless>();
  careless->calls = &calls;
  e->AddListener(careless);
  e->Raise();
  EXPECT_EQ(calls, 1);
  Engine::DestroyImmediate(go);
  // A destroyed listener counts as absent at once, even though its entry is not removed until the
  // next raise.
  EXPECT_FALSE(e->HasListener(careless));
  e->Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e->ListenerCount(), 0u) << "the stale entry is dropped after the raise";
  world.Step(0.02f);
}

TEST(GameEvent, ListenerDestroyedDuringARaiseIsNotCalledAfterwards) {
  Engine::World world;
  auto e = MakeEvent("Channel");
  int calls = 0;
  auto* go = Engine::GameObject::Create("Careless");
  auto* careless = go->AddComponent<Careless>();
  careless->calls = &calls;
  // Registered in this order so that the destroyer comes first.
  Probe destroyer("destroyer");
  // Careless is alive and registered when the raise begins and dies before its turn. The event
  // therefore has to check each listener just before calling it; a check made once at the start
  // would call a destroyed object.
  destroyer.onRaised = [&] { Engine::DestroyImmediate(go); };
  e->AddListener(&destroyer);
  e->AddListener(careless);
  e->Raise();
  EXPECT_EQ(calls, 0);
  world.Step(0.02f);
}

}  // namespace
