// The listeners with their own response rules (advanced, delayed, trigger) and the components
// that call on start-up or every frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/GameEvents/DelayedGameEventListener.h"
#include "game/Common/GameEvents/InstantEvent.h"
#include "game/Common/GameEvents/InstantGameEventCaller.h"
#include "game/Common/GameEvents/ListenerAdvanced.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Common/GameEvents/TriggerListener.h"
#include "game/Common/GameEvents/UpdateCaller.h"
#include "tests/game/Common/GameEvents/GameEventsTestSupport.h"

namespace {
using namespace GameEventsTesting;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::NumericReference;
using namespace Common::GameEvents;

using ResponderTest = ChannelWorld;

// ---------------------------------------------------------------- OnSuccess / ListenerAdvanced

TEST_F(ResponderTest, AdvancedResponseSetsFlagsThenCallsThenRequestsTutorialMessagesInOrder) {
  // One list collects the flag changes, the response call and the message requests, so the
  // comparison at the end checks their order across all three sources.
  std::vector<std::string> trace;
  // Starts out true, so that setting it to false below is a real change and gets announced.
  flags.record.isFirstPickaxeObtained = true;
  auto changes = ProgressEvents::FlagChanged.Subscribe([&](Common::ConstantsAndEnums::WorldTrigger flag, bool) {
    trace.push_back("set " + Engine::EnumToString(flag));
  });

  // Left inactive while its fields are filled in, because the listener registers with myEvent when
  // it is switched on.
  auto* l = Inactive<ListenerAdvanced>();
  l->myEvent = Engine::Ref<GameEvent>(channel.get());
  // Set() goes to the configured value, whatever it is; a name that is no flag sets nothing.
  l->response.variables = {Flag("isFirstWeaponObtained", true), Flag("isFirstSwordObtained", true),
                           Flag("isFirstPickaxeObtained", false)};
  l->response.respond.AddListener([&] { trace.push_back("respond"); });
  l->response.tutorialMessanges = {"TapToChop", "FindTheAxe"};
  l->response.allowRepeatLog = true;
  // The subscription is held in a variable to keep the handler registered until the end of the
  // test.
  auto requested = OnSuccess::TutorialMessageRequested().Subscribe(
      [&](const std::string& key, bool repeat) { trace.push_back(key + (repeat ? " repeat" : " once")); });
  Activate(l);

  channel->Raise();
  // Three variables give two entries, since isFirstSwordObtained is no flag. With the response and
  // two messages that makes five, and allowRepeatLog shows up as "repeat" on both messages.
  EXPECT_EQ(trace, (std::vector<std::string>{"set isFirstWeaponObtained", "set isFirstPickaxeObtained", "respond",
                                             "TapToChop repeat", "FindTheAxe repeat"}));
  EXPECT_TRUE(flags.record.isFirstWeaponObtained);
  EXPECT_FALSE(flags.record.isFirstPickaxeObtained);
}

TEST(OnSuccessCopy, CarriesEverythingButTheRepeatPermission) {
  // This test does not use the channel fixture, so it installs its own flag record for Success()
  // to write to.
  WorldFlags flags;
  OnSuccess original;
  original.setConditionsToTrue = true;
  original.variables = {Flag("isTutorialDone")};
  original.tutorialMessanges = {"Hello"};
  original.allowRepeatLog = true;
  int calls = 0;
  original.respond.AddListener([&] { ++calls; });

  OnSuccess copy;
  // Set beforehand so that the false expected below proves Copy() overwrites the permission, and
  // does not merely leave the target's default alone.
  copy.allowRepeatLog = true;
  // The copy goes from the object to the argument.
  original.Copy(copy);
  EXPECT_TRUE(copy.setConditionsToTrue);
  EXPECT_FALSE(copy.allowRepeatLog);
  EXPECT_EQ(copy.tutorialMessanges, original.tutorialMessanges);
  ASSERT_EQ(copy.variables.size(), 1u);
  EXPECT_EQ(copy.variables[0].variableName, "isTutorialDone");
  // Runs the copy alone: the handler added to the original must have come along, and the copied
  // variable must set its flag.
  copy.Success();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(flags.record.isTutorialDone);
}

// ---------------------------------------------------------------- DelayedGameEventListener

TEST_F(ResponderTest, DelayedListenerAnswersEveryNotificationOnItsOwnTime) {
  auto* l = Inactive<DelayedGameEventListener>();
  l->myEvent = Engine::Ref<GameEvent>(channel.get());
  l->delayTimeInSeconds = FloatReference::Constant(0.5f);
  // The base gates do not apply to it.
  l->conditional = true;
  l->conditions.variables = {Flag("isTutorialDone")};  // false
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(1);
  // Holds the world time of each answer, so the test can check the gap between them as well as
  // their number.
  std::vector<double> at;
  l->response.AddListener([&] { at.push_back(world.time().time); });
  Activate(l);
  world.Step(0.02f);

  // The first raise is due after 0.5 s. The second follows 0.2 s later with a wait of its own, so
  // it is due at 0.7 s and does not restart or replace the first.
  channel->Raise();
  world.StepSeconds(0.2f, 0.02f);
  channel->Raise();
  // Brings the time since the first raise to 0.48 s, just short of its delay.
  world.StepSeconds(0.28f, 0.02f);
  EXPECT_TRUE(at.empty());
  // At 0.54 s the first answer has come and the second is still waiting. The next 0.2 s lead to
  // 0.74 s, past the second.
  world.StepSeconds(0.06f, 0.02f);
  ASSERT_EQ(at.size(), 1u);
  world.StepSeconds(0.2f, 0.02f);
  ASSERT_EQ(at.size(), 2u);
  // Answers can only fall on frames, so the gap may be off by one 0.02 s frame; the extra 0.001
  // covers rounding.
  EXPECT_NEAR(at[1] - at[0], 0.2, 0.021);
  // With the limit of 1 in force, the first answer would have used the listener up and removed it.
  EXPECT_TRUE(l->gameObject()->GetComponent<DelayedGameEventListener>()) << "no limit";
}

TEST_F(ResponderTest, DelayedListenerDestroyedBeforeItsDelayEndsAnswersNothing) {
  auto* l = Inactive<DelayedGameEventListener>();
  l->myEvent = Engine::Ref<GameEvent>(channel.get());
  l->delayTimeInSeconds = FloatReference::Constant(0.3f);
  int calls = 0;
  l->response.AddListener([&] { ++calls; });
  Activate(l);
  // Two raises, so that two waits are pending when the object is destroyed.
  channel->Raise();
  channel->Raise();
  Engine::Destroy(l->gameObject());
  world.StepSeconds(1.0f);
  EXPECT_EQ(calls, 0);
  // The waits themselves must be gone as well, not just run out without calling the response.
  EXPECT_EQ(world.RoutineCount(), 0u);
}

// ---------------------------------------------------------------- TriggerListener

struct TriggerCase {
  // The name becomes part of the test's name. The two flags say whether an enter and an exit are
  // expected to call the response.
  const char* name;
  TriggerType type;
  bool onEnter;
  bool onExit;
};
// Lets the test framework print a case by its name in its messages. It is found through the
// parameter's namespace, so it has to stay next to TriggerCase.
void PrintTo(const TriggerCase& c, std::ostream* os) {
  *os << c.name;
}

class TriggerFixture : public ResponderTest {
protected:
  // Builds an active listener that accepts either of two tags and counts its responses in calls.
  // Fields set on the result afterwards, such as a limit, take effect on later contacts.
  TriggerListener* Make(TriggerType type) {
    auto* l = Inactive<TriggerListener>();
    l->tags = {"Enemy", "Player"};
    l->triggerType = type;
    l->response.respond.AddListener([this] { ++calls; });
    Activate(l);
    return l;
  }
  // An object without a collider is enough here, since the tests hand it to the listener's contact
  // methods directly.
  Engine::GameObject* Other(const std::string& tag) {
    auto* go = Engine::GameObject::Create("Other");
    go->SetTag(tag);
    return go;
  }
  int calls = 0;
};

// The fixture already derives from the framework's Test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class TriggerListenerTest : public TriggerFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerListenerTest, AnswersOnlyTheContactKindsItIsSetFor) {
  auto* l = Make(GetParam().type);
  auto* player = Other("Player");
  l->TriggerEnter(*player);
  EXPECT_EQ(calls, GetParam().onEnter ? 1 : 0);
  l->TriggerExit(*player);
  // calls adds up over both contacts: the Enter case stays at 1 here, Exit goes from 0 to 1, and
  // both together reach 2.
  EXPECT_EQ(calls, (GetParam().onEnter ? 1 : 0) + (GetParam().onExit ? 1 : 0));
}

// The generated names may hold only letters, digits and underscores, hence "EnterAndExit" for the
// combined flags. Stay and None answer neither contact.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerListenerTest,
                         ::testing::Values(TriggerCase{"Enter", TriggerType::Enter, true, false},
                                           TriggerCase{"Exit", TriggerType::Exit, false, true},
                                           TriggerCase{"EnterAndExit", TriggerType::Enter | TriggerType::Exit, true,
                                                       true},
                                           TriggerCase{"Stay", TriggerType::Stay, false, false},
                                           TriggerCase{"None", TriggerType::None, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerFixture, IgnoresUntaggedObjectsAndContactsWhileDisabled) {
  auto* l = Make(TriggerType::Enter | TriggerType::Exit);
  auto* tree = Other("Resource");
  l->TriggerEnter(*tree);
  l->TriggerExit(*tree);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(l->OtherHasTag(*tree));

  auto* enemy = Other("Enemy");
  // The contact methods are called directly, so the listener itself has to turn them away while
  // disabled. The tag matches, which leaves the disabled state as the sole reason.
  l->SetEnabled(false);
  l->TriggerEnter(*enemy);
  l->TriggerExit(*enemy);
  EXPECT_EQ(calls, 0);
  l->SetEnabled(true);
  l->TriggerEnter(*enemy);
  EXPECT_EQ(calls, 1);
}

TEST_F(TriggerFixture, DoesNotRegisterWithChannelsButCanBeInvoked) {
  auto* l = Inactive<TriggerListener>();
  // The channel is set in both places where a listener can name one, to show that neither makes a
  // trigger listener register.
  l->myEvent = Engine::Ref<GameEvent>(channel.get());
  l->events = {Engine::Ref<GameEvent>(channel.get())};
  l->response.respond.AddListener([this] { ++calls; });
  Activate(l);
  EXPECT_FALSE(channel->HasListener(l));
  channel->Raise();
  EXPECT_EQ(calls, 0);
  // Invoke() runs the response without a contact or a tag to check.
  l->Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(TriggerFixture, OverlapResultsRaiseOnceAtTheFirstTaggedObject) {
  // The type None shows that overlap results are not filtered by contact kind.
  auto* l = Make(TriggerType::None);
  auto* rock = Other("Resource");
  auto* enemy = Other("Enemy");
  auto* player = Other("Player");
  // The rock has the wrong tag and the null entry has to be skipped. The enemy and the player both
  // match, yet the whole batch counts as one response.
  const Engine::GameObject* hits[] = {rock, nullptr, enemy, player};
  l->ReactToOverlaps(hits);
  EXPECT_EQ(calls, 1);
  const Engine::GameObject* none[] = {rock};
  l->ReactToOverlaps(none);
  EXPECT_EQ(calls, 1);
}

TEST_F(TriggerFixture, KeepsTheBaseGates) {
  auto* l = Make(TriggerType::Enter);
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(1);
  // The count of calls lives in memory and starts at 0, so the first enter brings it to the limit
  // of 1.
  l->callNum = NumericReference::Memory(0);
  // A handle that reads as empty once the listener is destroyed, where the plain pointer could no
  // longer be used.
  Engine::Ref<TriggerListener> handle(l);
  auto* player = Other("Player");
  l->TriggerEnter(*player);
  // Comes in the same frame as the first, before the world steps, so the limit has to refuse it by
  // itself.
  l->TriggerEnter(*player);
  EXPECT_EQ(calls, 1);
  world.Step(0.02f);
  EXPECT_FALSE(handle);
}

// ---------------------------------------------------------------- UpdateCaller, InstantEvent, InstantGameEventCaller

TEST_F(ResponderTest, UpdateCallerCallsEveryFrameWhileItsConditionsHold) {
  auto* caller = Inactive<UpdateCaller>();
  int calls = 0;
  caller->call.AddListener([&] { ++calls; });
  Activate(caller);
  world.StepFrames(4);  // started on the first, updated on every one
  EXPECT_EQ(calls, 4);

  // Changed on a running component: the conditions are looked at each frame. Three frames with the
  // flag false leave the count at 4, and two with it true bring it to 6.
  caller->conditional = true;
  caller->conditions.variables = {Flag("isTutorialDone")};
  world.StepFrames(3);
  EXPECT_EQ(calls, 4);
  flags.record.isTutorialDone = true;
  world.StepFrames(2);
  EXPECT_EQ(calls, 6);
  caller->SetEnabled(false);
  world.StepFrames(2);
  EXPECT_EQ(calls, 6);
}

TEST_F(ResponderTest, InstantComponentsActOnceWhenTheyStart) {
  auto* instant = Inactive<InstantEvent>();
  int responds = 0;
  instant->respond.AddListener([&] { ++responds; });
  auto* caller = Inactive<InstantGameEventCaller>("Caller");
  caller->myEvent = Engine::Ref<GameEvent>(channel.get());
  auto* l = Inactive<ListenerBasic>();
  l->myEvent = Engine::Ref<GameEvent>(channel.get());
  int raised = 0;
  l->response.AddListener([&] { ++raised; });
  // The listener goes first so that it is registered by the time the caller raises the channel.
  Activate(l);
  Activate(instant);
  Activate(caller);
  EXPECT_EQ(responds + raised, 0) << "not before they start";
  // Three frames, not one, so that a component acting on each update would be caught with a count
  // above 1.
  world.StepFrames(3);
  EXPECT_EQ(responds, 1);
  EXPECT_EQ(raised, 1);

  auto* empty = Inactive<InstantGameEventCaller>("EmptyCaller");
  Activate(empty);
  world.Step(0.02f);  // an empty event is fine
  EXPECT_EQ(raised, 1);
}

}  // namespace
