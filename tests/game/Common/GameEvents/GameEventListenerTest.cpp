// Listener registration, conditions, delays (frames and seconds on a running world), limits and
// what happens to a pending delay when the listener goes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/GameEvents/ListenerBasic.h"
#include "tests/game/Common/GameEvents/GameEventsTestSupport.h"

namespace {
using namespace GameEventsTesting;
using Common::DataStructures::NumberVariables::DataType;
using Common::DataStructures::NumberVariables::NumericReference;
using Common::GameEvents::DelayType;
using Common::GameEvents::GameEvent;
using Common::GameEvents::ListenerBasic;

// Drives a ListenerBasic through registration, conditions, delays and call limits, on the channel,
// flags and stepped world that come from the ChannelWorld base. A test builds the component
// inactive, sets its fields and then calls Activate, since activation is what registers it. A
// raise that gets past the conditions, the delay and the limit runs the response, whose callback
// increments the shared responses counter that the assertions read. Delays advance as the world is
// stepped, so the test decides in which frame an answer may come.
class ListenerTest : public ChannelWorld {
protected:
  // An inactive ListenerBasic on `channel` that counts its responses.
  ListenerBasic* Counting(const std::string& name = "Listener") {
    auto* l = Inactive<ListenerBasic>(name);
    l->myEvent = Engine::Ref<GameEvent>(channel.get());
    // A callback that a test adds later runs beside this one and does not replace it, so the count
    // stays valid for listeners with extra behaviour.
    l->response.AddListener([this] { ++responses; });
    return l;
  }
  // Counts answers, not raises: a raise dropped by a condition, a running delay or the limit
  // leaves it unchanged. Googletest builds a new fixture for each test, so it starts from 0.
  int responses = 0;
};

// ---------------------------------------------------------------- registration

TEST_F(ListenerTest, RegistersWhileEnabledAndActiveOnly) {
  auto other = MakeEvent("Other");
  auto* l = Counting();
  // These events come on top of myEvent. The one listener hangs on both, so one raise of each
  // gives two responses.
  l->events = {Engine::Ref<GameEvent>(other.get())};
  EXPECT_FALSE(channel->HasListener(l));
  Activate(l);
  EXPECT_TRUE(channel->HasListener(l));
  EXPECT_TRUE(other->HasListener(l));

  channel->Raise();
  other->Raise();
  EXPECT_EQ(responses, 2);

  l->SetEnabled(false);
  EXPECT_FALSE(channel->HasListener(l));
  EXPECT_FALSE(other->HasListener(l));
  channel->Raise();
  EXPECT_EQ(responses, 2);

  // Enabling registers again without a new Activate, taking the count from 2 to 3.
  l->SetEnabled(true);
  channel->Raise();
  EXPECT_EQ(responses, 3);

  // Deactivating the object must unregister just as disabling the component did, although the
  // component itself stays enabled.
  l->gameObject()->SetActive(false);
  EXPECT_FALSE(channel->HasListener(l));
  channel->Raise();
  EXPECT_EQ(responses, 3);
}

TEST_F(ListenerTest, DestroyedListenerIsUnregistered) {
  auto* l = Counting();
  Activate(l);
  Engine::Destroy(l->gameObject());
  // The step completes the destruction before anything is checked. From here l must not be used,
  // so the channel is asked for its count.
  world.Step(0.02f);
  EXPECT_EQ(channel->ListenerCount(), 0u);
  channel->Raise();
  EXPECT_EQ(responses, 0);
}

TEST_F(ListenerTest, MissingEventEntriesAreSkippedWithTheirIndexAndObjectPath) {
  // Root > A > B > C > Listener: the path keeps the three nearest ancestors.
  auto* root = Engine::GameObject::Create("Root");
  auto* a = Engine::GameObject::Create("A");
  auto* b = Engine::GameObject::Create("B");
  auto* c = Engine::GameObject::Create("C");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(a->transform());
  c->transform()->SetParent(b->transform());
  auto* l = Inactive<ListenerBasic>("Listener", c->transform());
  auto first = MakeEvent("First"), last = MakeEvent("Last");
  // One null sits between two valid entries and one at the end. A loop that stopped at the first
  // null would never register on the last event.
  l->events = {Engine::Ref<GameEvent>(first.get()), Engine::Ref<GameEvent>(), Engine::Ref<GameEvent>(last.get()),
               Engine::Ref<GameEvent>()};

  Engine::LogCapture capture;
  Activate(l);
  EXPECT_EQ(capture.Count("Null event: 1; A.B.C.Listener"), 1);
  EXPECT_EQ(capture.Count("Null event: 3; A.B.C.Listener"), 1);
  EXPECT_TRUE(first->HasListener(l));
  EXPECT_TRUE(last->HasListener(l));

  // Without this the two lines from activation would be counted again below.
  capture.Clear();
  // Unregistering walks the same list, so it reports indices 1 and 3 again and must still get past
  // the first null to leave the last event.
  l->SetEnabled(false);
  EXPECT_EQ(capture.Count("Null event: 1; A.B.C.Listener"), 1);
  EXPECT_EQ(capture.Count("Null event: 3; A.B.C.Listener"), 1);
  EXPECT_FALSE(last->HasListener(l));
  const auto lines = capture.Lines();
  // Exactly the two null entries are reported. The assertion is fatal because the next line
  // indexes the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
}

// With one ancestor the path is just "Hud.Arrow": missing levels add neither names nor dots.
TEST_F(ListenerTest, ObjectPathOfAShallowListenerHasWhatAncestorsExist) {
  auto* parent = Engine::GameObject::Create("Hud");
  auto* l = Inactive<ListenerBasic>("Arrow", parent->transform());
  l->events = {Engine::Ref<GameEvent>()};
  Engine::LogCapture capture;
  Activate(l);
  EXPECT_EQ(capture.Count("Null event: 0; Hud.Arrow"), 1);
  // Unregistering reports null entries too, so the list is emptied before the object is torn down.
  l->events.clear();
}

TEST_F(ListenerTest, ListenerThatDisablesItselfInItsResponseLeavesAtTheEndOfTheRaise) {
  auto* l = Counting();
  // Disabling from inside the response asks the channel to remove a listener while it is still
  // raising. The channel logs that request and carries it out once the raise is over, so the
  // second raise no longer finds it.
  l->response.AddListener([l] { l->SetEnabled(false); });
  Activate(l);
  Engine::LogCapture capture;
  channel->Raise();
  EXPECT_EQ(capture.Count("Try remove executing event"), 1);
  EXPECT_FALSE(channel->HasListener(l));
  channel->Raise();
  EXPECT_EQ(responses, 1);
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
  const char* name;
  bool conditional;
  std::vector<int> flags;  // 1 true, 0 false, -1 an entry naming no flag
  // Expected both from Value(), which evaluates the gate without a raise, and from the raise
  // itself.
  bool responds;
};
// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.name;
}

class ListenerConditionTest : public ListenerTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ListenerConditionTest, GatesTheResponse) {
  const ConditionCase& c = GetParam();
  auto* l = Counting();
  l->conditional = c.conditional;
  // With the record's flag true, an entry of 1 asks for true and holds, while 0 asks for false and
  // fails. The entry for -1 names a field the record lacks and counts as not met, so {1, -1} gives
  // no response.
  flags.record.isTutorialDone = true;
  for (int f : c.flags)
    l->conditions.variables.push_back(f < 0 ? Flag("isTutorialFinished") : Flag("isTutorialDone", f == 1));
  Activate(l);
  EXPECT_EQ(l->Value(), c.responds);
  channel->Raise();
  EXPECT_EQ(responses, c.responds ? 1 : 0);
}

// The flags combine as a logical and: {1, 0} blocks, and an empty list passes because nothing
// fails.
const ConditionCase kConditionCases[] = {
    {"OffIgnoresFalseFlags", false, {0, 0}, true}, {"OnWithAllTrue", true, {1, 1}, true},
    {"OnWithOneFalse", true, {1, 0}, false},       {"OnWithNoFlags", true, {}, true},
    {"OnWithAnUnknownFlag", true, {1, -1}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListenerConditionTest, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListenerTest, ConditionsAreReadAgainWhenADelayEnds) {
  flags.record.isTutorialDone = true;
  auto* l = Counting();
  l->conditional = true;
  l->conditions.variables = {Flag("isTutorialDone")};
  l->delayed = true;
  // The delay type is left at its default, which counts frames.
  l->delay = NumericReference::Constant(2);
  Activate(l);

  channel->Raise();
  EXPECT_TRUE(l->IsDelayRunning());
  // The flag was true when the delay began. Clearing it before the second frame shows that the
  // check made at the raise is not reused at the end.
  flags.record.isTutorialDone = false;
  world.StepFrames(3);
  EXPECT_EQ(responses, 0);
  EXPECT_FALSE(l->IsDelayRunning());

  // A notification dropped by false conditions starts no delay.
  channel->Raise();
  EXPECT_FALSE(l->IsDelayRunning());
}

// ---------------------------------------------------------------- delays

struct FrameDelayCase {
  float delay;
  // The delay rounded up to whole frames, but at least 1: 2.5 gives 3, 0.5 gives 1, and both 0 and
  // -2 give 1.
  int frames;  // frames after which the response comes
};
void PrintTo(const FrameDelayCase& c, std::ostream* os) {
  *os << c.delay << " -> " << c.frames;
}

class FrameDelayTest : public ListenerTest, public ::testing::WithParamInterface<FrameDelayCase> {};

TEST_P(FrameDelayTest, RespondsAfterTheCountedFrames) {
  auto* l = Counting();
  l->delayed = true;
  l->delayType = DelayType::Frames;
  l->delay = NumericReference::Constant(GetParam().delay);
  Activate(l);
  world.Step(0.02f);

  channel->Raise();
  EXPECT_EQ(responses, 0) << "a delayed listener never answers inside the raise";
  // Stops one frame short of the answer. For a delay of 2.5 that is two frames of silence, and the
  // single step below is the third. Where one frame is expected, this steps none.
  world.StepFrames(GetParam().frames - 1);
  EXPECT_EQ(responses, 0);
  world.Step(0.02f);
  EXPECT_EQ(responses, 1);
  EXPECT_FALSE(l->IsDelayRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameDelayTest,
                         ::testing::Values(FrameDelayCase{0.0f, 1}, FrameDelayCase{-2.0f, 1}, FrameDelayCase{1.0f, 1},
                                           FrameDelayCase{3.0f, 3}, FrameDelayCase{2.5f, 3}, FrameDelayCase{0.5f, 1}));

TEST_F(ListenerTest, SecondsDelayWaitsScaledTime) {
  auto* l = Counting();
  l->delayed = true;
  l->delayType = DelayType::Seconds;
  l->delay = NumericReference::Constant(0.5f);
  Activate(l);
  world.Step(0.02f);

  channel->Raise();
  // 0.4 of the 0.5 seconds pass, so the answer is still due.
  world.StepSeconds(0.4f, 0.02f);
  EXPECT_EQ(responses, 0);
  world.time().timeScale = 0.0f;
  // A full second of unscaled time would be more than enough to end the delay if it were measured
  // without timeScale.
  world.StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(responses, 0) << "scaled time stood still";
  world.time().timeScale = 1.0f;
  // Scaled time reaches 0.4 + 0.12 = 0.52 seconds. The extra step of 0.02 keeps rounding in the
  // summed steps from deciding the result.
  world.StepSeconds(0.12f, 0.02f);
  EXPECT_EQ(responses, 1);
}

TEST_F(ListenerTest, NotificationDuringADelayIsDroppedNotQueued) {
  auto* l = Counting();
  l->delayed = true;
  l->delay = NumericReference::Constant(3);
  Activate(l);

  channel->Raise();
  world.Step(0.02f);
  channel->Raise();
  channel->Raise();
  // Three delays of three frames run one after another would end within these ten frames, so a
  // queued raise would show up as a count above 1.
  world.StepFrames(10);
  EXPECT_EQ(responses, 1);

  // Once the delay has ended a notification starts a new one.
  channel->Raise();
  world.StepFrames(3);
  EXPECT_EQ(responses, 2);
}

TEST_F(ListenerTest, ResponseThatRaisesTheChannelAgainDuringItsDelayEndIsDropped) {
  auto* l = Counting();
  l->delayed = true;
  l->delay = NumericReference::Constant(1);
  // The inner raise arrives while the delay still counts as running and is dropped. If the delay
  // were cleared before the response ran, each answer would start another one-frame delay and the
  // five frames below would bring several responses.
  l->response.AddListener([this] { channel->Raise(); });
  Activate(l);
  channel->Raise();
  world.StepFrames(5);
  EXPECT_EQ(responses, 1) << "the delay is forgotten only after the response";
}

// ---------------------------------------------------------------- a listener going while its delay runs

TEST_F(ListenerTest, ObjectDestroyedDuringTheDelayRunsNothing) {
  auto* l = Counting();
  l->delayed = true;
  l->delay = NumericReference::Constant(3);
  Activate(l);
  channel->Raise();
  world.Step(0.02f);
  Engine::Destroy(l->gameObject());
  world.StepFrames(5);
  EXPECT_EQ(responses, 0);
  // The delay runs as a routine of the world. It has to end with its owner, or it would later
  // resume on a destroyed listener.
  EXPECT_EQ(world.RoutineCount(), 0u);
  channel->Raise();
  world.StepFrames(5);
  EXPECT_EQ(responses, 0);
}

TEST_F(ListenerTest, ComponentDestroyedImmediatelyDuringTheDelayRunsNothing) {
  auto* l = Counting();
  l->delayed = true;
  l->delayType = DelayType::Seconds;
  l->delay = NumericReference::Constant(0.2f);
  Activate(l);
  // Taken beforehand because l is invalid after DestroyImmediate, which removes the component
  // alone and leaves its object alive.
  auto* go = l->gameObject();
  channel->Raise();
  Engine::DestroyImmediate(l);
  world.StepSeconds(0.5f);
  EXPECT_EQ(responses, 0);
  EXPECT_EQ(channel->ListenerCount(), 0u);
  EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(ListenerTest, DeactivationStopsTheDelayAndTheNextNotificationStartsAFreshOne) {
  auto* l = Counting();
  l->delayed = true;
  l->delay = NumericReference::Constant(2);
  Activate(l);
  channel->Raise();
  l->gameObject()->SetActive(false);
  // Four frames go well past the two-frame delay, so a delay that merely paused its answer would
  // be noticed.
  world.StepFrames(4);
  EXPECT_EQ(responses, 0);
  EXPECT_FALSE(l->IsDelayRunning());

  l->gameObject()->SetActive(true);
  channel->Raise();
  // The new delay needs its full two frames; nothing is carried over from the stopped one.
  world.StepFrames(2);
  EXPECT_EQ(responses, 1);
}

// ---------------------------------------------------------------- limits

TEST_F(ListenerTest, LimitedListenerRespondsMaxTimesThenDestroysItselfUnanswered) {
  auto* l = Counting();
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(2);
  l->callNum = NumericReference::Memory(0);
  Activate(l);
  // Turns false once the component is destroyed, which the raw pointer l cannot show.
  Engine::Ref<ListenerBasic> handle(l);

  channel->Raise();
  channel->Raise();
  EXPECT_EQ(responses, 2);
  EXPECT_EQ(l->callNum.Value(), 2.0f);
  world.Step(0.02f);
  // Using up the limit does not remove the listener; the next raise does. The check is fatal
  // because l is used again below.
  ASSERT_TRUE(handle);

  channel->Raise();
  EXPECT_EQ(responses, 2);
  // The count goes up before it is compared: 3 exceeds the maximum of 2, so this raise destroys
  // the listener and brings no answer. It is read before the step, while l still exists.
  EXPECT_EQ(l->callNum.Value(), 3.0f);
  world.Step(0.02f);
  EXPECT_FALSE(handle) << "the listener removed itself";
  EXPECT_EQ(channel->ListenerCount(), 0u);
}

TEST_F(ListenerTest, CallCountInTheStoreCarriesOverAndIsWrittenBackEachResponse) {
  Engine::MemoryPrefsStore store;
  Engine::Prefs::SetStore(&store);
  // The stored 1 counts against the maximum of 3, leaving two answers. The raises write 2 and 3,
  // and the third one goes over the limit.
  store.SetInt("HintShown", 1);  // one response in an earlier run

  auto* l = Counting();
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(3);
  l->callNum = NumericReference::Prefs("HintShown", DataType::Int);
  Activate(l);
  Engine::Ref<ListenerBasic> handle(l);

  channel->Raise();
  EXPECT_EQ(store.GetInt("HintShown"), 2);
  channel->Raise();
  EXPECT_EQ(store.GetInt("HintShown"), 3);
  channel->Raise();
  EXPECT_EQ(responses, 2);
  world.Step(0.02f);
  EXPECT_FALSE(handle);
  // The store is a local object, so the global pointer to it must be cleared before it goes out of
  // scope.
  Engine::Prefs::SetStore(nullptr);
}

struct UnlimitedCase {
  const char* name;
  bool limited;
  // Zero and negative values mean no limit, even with limited set. The 1 in the NotLimited case
  // would stop the second of the six raises if the switch were ignored.
  float maxCallNum;
};
void PrintTo(const UnlimitedCase& c, std::ostream* os) {
  *os << c.name;
}

class UnlimitedListenerTest : public ListenerTest, public ::testing::WithParamInterface<UnlimitedCase> {};

TEST_P(UnlimitedListenerTest, NeverCountsNorGoes) {
  auto* l = Counting();
  l->limited = GetParam().limited;
  l->maxCallNum = NumericReference::Constant(GetParam().maxCallNum);
  l->callNum = NumericReference::Memory(0);
  Activate(l);
  Engine::Ref<ListenerBasic> handle(l);
  for (int i = 0; i < 6; ++i) channel->Raise();
  world.Step(0.02f);
  EXPECT_EQ(responses, 6);
  EXPECT_TRUE(handle);
  EXPECT_EQ(l->callNum.Value(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlimitedListenerTest,
                         ::testing::Values(UnlimitedCase{"NotLimited", false, 1.0f},
                                           UnlimitedCase{"MaxZero", true, 0.0f},
                                           UnlimitedCase{"MaxNegative", true, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListenerTest, FalseConditionsDoNotUseUpTheLimit) {
  auto* l = Counting();
  l->conditional = true;
  l->conditions.variables = {Flag("isAutoGatheringTutorShown")};
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(1);
  l->callNum = NumericReference::Memory(0);
  Activate(l);
  channel->Raise();
  channel->Raise();
  // The conditions are tested before the count, so two blocked raises leave the single permitted
  // answer available.
  EXPECT_EQ(l->callNum.Value(), 0.0f);
  flags.record.isAutoGatheringTutorShown = true;
  channel->Raise();
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(l->callNum.Value(), 1.0f);
}

TEST_F(ListenerTest, LimitIsCountedWhenTheDelayedResponseComes) {
  auto* l = Counting();
  l->delayed = true;
  l->delay = NumericReference::Constant(1);
  l->limited = true;
  l->maxCallNum = NumericReference::Constant(1);
  l->callNum = NumericReference::Memory(0);
  Activate(l);
  Engine::Ref<ListenerBasic> handle(l);
  channel->Raise();
  // The raise has only started the delay. Counting here would charge the limit for an answer that
  // might still be cancelled.
  EXPECT_EQ(l->callNum.Value(), 0.0f);
  world.Step(0.02f);
  EXPECT_EQ(responses, 1);
  channel->Raise();
  // One frame ends the second delay, where the count passes 1 and the listener goes unanswered.
  // The other leaves room for the destruction to complete.
  world.StepFrames(2);
  EXPECT_EQ(responses, 1);
  EXPECT_FALSE(handle);
}

}  // namespace
