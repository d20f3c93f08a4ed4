// The typed global bus, the global switches, and event channels and listeners loaded from content.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Common/GameEvents/GlobalEvents.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Common/GameEvents/ListenerBasic.h"
#include "game/Common/GameEvents/TriggerListener.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;
using namespace Common::GameEvents;

// ---------------------------------------------------------------- GlobalEvents<T>

struct GePing {
  // Used by two tests, so neither may assume that its bus starts out unlisted.
  int n = 0;
};
struct GePong {};
// Subscribed to by a single test, so the first subscription there can be the one that lists the
// bus.
struct GeFirstUse {
  int n = 0;
};
// Must stay without a subscriber in this file's tests: the check that a bare call lists nothing
// would fail once anything had subscribed.
struct GeNeverHeard {};

// Counts the entries instead of searching for one, so a bus that was listed twice fails the check
// just as a missing one does.
bool Listed(const GlobalEventsBase* bus) {
  const auto& all = GlobalEventsMaitenance::globalEvents();
  return std::count(all.begin(), all.end(), bus) == 1;
}

TEST(GlobalEvents, BusIsListedOnceAtItsFirstSubscriberAndCallsReachEveryHandler) {
  // A call with nobody listening does nothing, and does not list the bus.
  GlobalEvents<GeNeverHeard>::Call({});
  EXPECT_FALSE(Listed(&GlobalEvents<GeNeverHeard>::EventSystemInstance()));

  // Both are read before the first subscription. The reference stays usable for the whole test, so
  // the same bus can be looked up again after its handlers have gone.
  auto& bus = GlobalEvents<GeFirstUse>::EventSystemInstance();
  const auto listedBefore = GlobalEventsMaitenance::globalEvents().size();

  // Declared outside the block that holds the subscriptions, because the handlers capture them by
  // reference and the checks after the block still read them.
  int sumA = 0, sumB = 0;
  {
    // The handler stays registered for as long as the returned subscription is held, so the result
    // has to be kept in a variable.
    auto a = GlobalEvents<GeFirstUse>::Happened([&](const GeFirstUse& p) { sumA += p.n; });
    EXPECT_TRUE(Listed(&bus));
    // At most one more, not exactly one: when the tests are repeated in one process the bus may
    // already be listed, and the size then stays the same.
    EXPECT_LE(GlobalEventsMaitenance::globalEvents().size(), listedBefore + 1);
    auto b = GlobalEvents<GeFirstUse>::Happened([&](const GeFirstUse& p) { sumB += p.n; });
    EXPECT_TRUE(Listed(&bus));
    GlobalEvents<GeFirstUse>::Call({5});
    EXPECT_EQ(sumA, 5);
    EXPECT_EQ(sumB, 5);

    // Ends one subscription and leaves the other: the call with 2 keeps sumA at 5 and takes sumB
    // from 5 to 7.
    a.Reset();
    GlobalEvents<GeFirstUse>::Call({2});
    EXPECT_EQ(sumA, 5);
    EXPECT_EQ(sumB, 7);
  }
  // Leaving the block destroyed b, which unsubscribed it, while a was already reset. The call with
  // 100 therefore finds no handler and sumB stays 7.
  EXPECT_EQ(bus.HandlerCount(), 0u);
  GlobalEvents<GeFirstUse>::Call({100});
  EXPECT_EQ(sumB, 7);

  auto again = GlobalEvents<GeFirstUse>::Happened([](const GeFirstUse&) {});
  EXPECT_TRUE(Listed(&bus)) << "a bus that gets a first subscriber again is not listed twice";
}

TEST(GlobalEvents, EachPayloadTypeHasItsOwnBus) {
  int pings = 0, pongs = 0;
  auto ping = GlobalEvents<GePing>::Happened([&](const GePing&) { ++pings; });
  auto pong = GlobalEvents<GePong>::Happened([&](const GePong&) { ++pongs; });
  // The two buses are of unrelated template types, so both addresses are converted to the common
  // base before they can be compared.
  EXPECT_NE(static_cast<GlobalEventsBase*>(&GlobalEvents<GePing>::EventSystemInstance()),
            static_cast<GlobalEventsBase*>(&GlobalEvents<GePong>::EventSystemInstance()));
  GlobalEvents<GePong>::Call({});
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(pongs, 1);

  // Clears the handlers while ping and pong are still held. The sum stays at the 0 + 1 from
  // before, and both subscriptions are later destroyed against buses that have already been
  // emptied.
  GlobalEventsMaitenance::ClearAll();
  GlobalEvents<GePing>::Call({});
  GlobalEvents<GePong>::Call({});
  EXPECT_EQ(pings + pongs, 1);
}

TEST(GlobalEvents, HandlerMayUnsubscribeItselfWhileCalled) {
  int calls = 0;
  // Declared before it is assigned, because the handler captures it by reference and resets it
  // from inside the call.
  Engine::Subscription self;
  self = GlobalEvents<GePing>::Happened([&](const GePing&) {
    ++calls;
    self.Reset();
  });
  // The handler removes its own registration while the bus is still calling it. The second call
  // then finds nobody, so the count stays at 1.
  GlobalEvents<GePing>::Call({});
  GlobalEvents<GePing>::Call({});
  EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- content

TEST(GlobalBools, SwitchesComeFromTheGlobalConfigWithTheirValuesOnEnable) {
  Engine::World world;
  TestSupport::TempContent content;
  // Each value is the opposite of its valueOnEnable, so the checks below can tell which of the two
  // the loaded variable ends up with.
  content.Write({
      {"GlobalConfigs/GlobalBools.json",
       R"({ "$type": "GlobalBools", "variables": [ {"$ref": "Data/Globals/PlayerInput"}, {"$ref": "Data/Globals/PortalSwitcher"} ] })"},
      {"Data/Globals/PlayerInput.json", R"({ "$type": "BoolVariable", "value": false, "valueOnEnable": true })"},
      {"Data/Globals/PortalSwitcher.json", R"({ "$type": "BoolVariable", "value": true, "valueOnEnable": false })"},
  });
  Engine::AssetDatabase db(content.root());
  // Instance() answers from the current database, so this has to come before the first use of the
  // switches.
  db.MakeCurrent();

  GlobalBools* globals = GlobalBools::Instance();
  ASSERT_NE(globals, nullptr) << TestSupport::Faults(db);
  EXPECT_EQ(GlobalBools::Instance(), globals);
  // The switches are told apart by their place in the list: the first entry is PlayerInput and the
  // second PortalSwitcher.
  ASSERT_NE(globals->PlayerInput(), nullptr);
  ASSERT_NE(globals->PortalSwitcher(), nullptr);
  EXPECT_EQ(globals->PlayerInput()->name(), "PlayerInput");
  EXPECT_TRUE(globals->PlayerInput()->Value());
  EXPECT_FALSE(globals->PortalSwitcher()->Value());

  // A later database (a fresh session) is asked again, not served the old asset.
  TestSupport::TempContent other;
  // The config has another file name and its single variable is called Input, yet it must still
  // come back as PlayerInput(), being first in the list.
  other.Write({
      {"GlobalConfigs/Switches.json", R"({ "$type": "GlobalBools", "variables": [ {"$ref": "Data/Input"} ] })"},
      {"Data/Input.json", R"({ "$type": "BoolVariable", "valueOnEnable": false })"},
  });
  Engine::AssetDatabase second(other.root());
  second.MakeCurrent();
  GlobalBools* fresh = GlobalBools::Instance();
  ASSERT_NE(fresh, nullptr) << TestSupport::Faults(second);
  EXPECT_NE(fresh, globals);
  ASSERT_NE(fresh->PlayerInput(), nullptr);
  EXPECT_FALSE(fresh->PlayerInput()->Value());
  EXPECT_EQ(fresh->PortalSwitcher(), nullptr) << "a short list has no second switch";
  // Hands the current role back before the end of the test: second was declared later than db, so
  // it is destroyed first and should not be the current one then.
  db.MakeCurrent();
}

// Counts the raises that reach it. Channels are given its address, so a test has to remove it
// before it goes out of scope.
struct Probe final : IGameEventListener {
  void OnEventRaised() override { ++calls; }
  int calls = 0;
};

TEST(GameEventContent, ChannelsAndListenersLoadAndWireFromContent) {
  Engine::World world;
  TestSupport::TempContent content;
  // OnChop passes its raise on to OnAnyAction. The prefab's first component answers OnChop two
  // frames later, once at most, by raising OnHint; its second raises OnHint on tagged contacts.
  content.Write({
      {"Data/Events/OnChop.json", R"({ "$type": "GameEvent", "onRaise": [ {"$ref": "Data/Events/OnAnyAction"} ] })"},
      {"Data/Events/OnAnyAction.json", R"({ "$type": "GameEvent" })"},
      {"Data/Events/OnHint.json", R"({ "$type": "GameEvent" })"},
      {"Prefabs/HintListener.json", R"({
  "$template": true, "name": "HintListener",
  "components": [
    { "$type": "ListenerBasic",
      "myEvent": {"$ref": "Data/Events/OnChop"},
      "delayed": true, "delayType": "Frames", "delay": { "useChoice": "Constant", "constantValue": 2 },
      "limited": true, "maxCallNum": { "constantValue": 1 }, "callNum": { "useChoice": "MemoryVariable" },
      "response": [ { "target": {"$ref": "Data/Events/OnHint"}, "method": "Raise" } ] },
    { "$type": "TriggerListener", "tags": ["Player"], "triggerType": "Enter|Exit",
      "response": { "tutorialMessanges": ["Welcome"], "allowRepeatLog": true,
                    "respond": [ { "target": {"$ref": "Data/Events/OnHint"}, "method": "Raise" } ] } }
  ]
})"},
  });
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  auto* onChop = db.Load<GameEvent>("Data/Events/OnChop");
  auto* onAny = db.Load<GameEvent>("Data/Events/OnAnyAction");
  auto* onHint = db.Load<GameEvent>("Data/Events/OnHint");
  auto* prefab = db.Load<Engine::GameObject>("Prefabs/HintListener");
  ASSERT_TRUE(onChop && onAny && onHint && prefab) << TestSupport::Faults(db);
  ASSERT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  EXPECT_FALSE(onChop->HasListener(prefab->GetComponent<ListenerBasic>())) << "templates never wake";

  // Instantiating wakes the copy, and that is when its listener registers with OnChop. The
  // template itself never did.
  auto* copy = Engine::Instantiate(*prefab);
  auto* listener = copy->GetComponent<ListenerBasic>();
  auto* trigger = copy->GetComponent<TriggerListener>();
  ASSERT_TRUE(listener && trigger);
  // The text "Enter|Exit" in the content has to be read as a combination of two flags.
  EXPECT_EQ(trigger->triggerType, TriggerType::Enter | TriggerType::Exit);
  EXPECT_TRUE(onChop->HasListener(listener));

  Probe any, hint;
  onAny->AddListener(&any);
  onHint->AddListener(&hint);
  // The chained channel is raised within this call, so its probe is checked before a frame has
  // passed. The hint has to wait for the listener's delay.
  onChop->Raise();
  EXPECT_EQ(any.calls, 1) << "chained from content";
  world.Step(0.02f);
  EXPECT_EQ(hint.calls, 0);
  world.Step(0.02f);
  EXPECT_EQ(hint.calls, 1) << "two frames later, through the wired Raise";

  auto* player = Engine::GameObject::Create("Player");
  player->SetTag("Player");
  // The trigger's response has no delay and no limit, so the same OnHint goes from 1 to 2 at once.
  trigger->TriggerExit(*player);
  EXPECT_EQ(hint.calls, 2);

  onChop->Raise();
  world.StepFrames(3);
  EXPECT_EQ(hint.calls, 2) << "limited to one response";
  // Using up the limit removes the listener component but not its object, which can still be asked
  // for components.
  EXPECT_EQ(copy->GetComponent<ListenerBasic>(), nullptr);
  // The probes are local and die before the database and its channels, so both are taken out
  // first.
  onHint->RemoveListener(&hint);
  onAny->RemoveListener(&any);
}

}  // namespace
