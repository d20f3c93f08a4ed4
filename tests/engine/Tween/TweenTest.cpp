/*
 * Drives the tween engine by hand and checks the values it writes, the order of its callbacks and
 * the state its handles report. The fixture installs a private manager before each test, so a
 * tween made with Tweens::To, From, Punch or Path registers there and moves only when the test
 * calls Step or Update. Most cases animate the fixture's `value` linearly, which lets the expected
 * numbers be worked out from elapsed time. Steps are mostly binary fractions such as 0.25, so they
 * add up without drift and exact comparisons at the end are meaningful.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "TweenTestSupport.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenCore.h"

namespace TweenTests {
namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
namespace Tweens = Engine::Tweens;
using Strings = std::vector<std::string>;

// --- Basics -----------------------------------------------------------------------------------

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndIsExact) {
  value = 3.3f;  // 3.3 -> 0.3 is a pair where a + (b - a) * 1 misses b by an ulp in float
  Tween tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 0.3f, 1.0f);
  Step(0.5f);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so 3.3 - 2.25 = 1.05.
  EXPECT_NEAR(value, 3.3f - 3.0f * 0.75f, 1e-6f);
  Step(0.5f);
  // Exact on purpose: the last write has to be the end value itself, not an interpolation that
  // lands next to it.
  EXPECT_EQ(value, 0.3f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenCreated) {
  value = 1.0f;
  Tween tween = ValueTo(10.0f, 1.0f).SetDelay(1.0f);
  value = 2.0f;  // changed after creation
  Step(0.5f);
  EXPECT_EQ(value, 2.0f) << "nothing is applied during the delay";
  value = 4.0f;  // changed during the delay
  Step(0.5f);    // delay over: starts from 4
  EXPECT_EQ(value, 4.0f);
  Step(0.5f);
  // Half way from 4 to 10 is 7. A start read at creation would give 5.5, and one read on the first
  // step would give 6.
  EXPECT_FLOAT_EQ(value, 7.0f);
  Step(0.5f);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DelayCarriesTheRemainderOfTheStepIntoTheTween) {
  Tween tween = ValueTo(10.0f, 1.0f).SetDelay(0.5f);
  // 0.5 s of the step uses up the delay and the other 0.25 s moves the tween to 2.5. Dropping the
  // remainder would make timing depend on frame length.
  Step(0.75f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 3.0f;
  // The returned handle is thrown away; the manager alone keeps the tween running. The end becomes
  // 3 + 5 = 8.
  ValueTo(5.0f, 1.0f).SetRelative();
  Step(1.0f);
  EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, FromJumpsToTheFromValueAtOnceAndEndsOnTheCurrentValue) {
  value = 6.0f;
  Tweens::From([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(1.0f);
  // No step has run and the delay is still ahead, yet 2 is already written, so the old value 6 is
  // not shown while waiting.
  EXPECT_EQ(value, 2.0f);
  Step(1.0f);
  EXPECT_EQ(value, 2.0f);
  Step(0.5f);
  // Half way from 2 to the remembered 6.
  EXPECT_FLOAT_EQ(value, 4.0f);
  Step(0.5f);
  EXPECT_EQ(value, 6.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdateEvenWithNoTimePassing) {
  Tween tween = ValueTo(5.0f, 0.0f).SetLoops(3);
  Record(tween);
  // All three loops end within this one update although dt is 0; there is no duration to divide
  // by, so completion cannot depend on time passing.
  Step(0.0f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(Milestones(), (Strings{"step", "step", "step", "complete", "kill"}));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ScaledTweenStandsStillWhileUnscaledOneRuns) {
  float scaled = 0.0f, unscaled = 0.0f;
  Tween a = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  Tween b = Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetUpdate(true);
  // Update takes the scaled step first and the unscaled one second. Four steps of 0.125 s bring
  // only the unscaled tween to 5.
  for (int i = 0; i < 4; ++i) manager.Update(0.0f, 0.125f);  // time scale 0
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 5.0f);
  // The reverse case: only scaled time passes, so the tween set to unscaled time must hold still.
  manager.Update(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(scaled, 5.0f);
  EXPECT_FLOAT_EQ(unscaled, 5.0f);
}

TEST_F(TweenTest, VectorColourAndRotationTweens) {
  glm::vec3 position(0.0f);
  glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
  glm::vec2 size(2.0f, 4.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The handle is passed by value, but a copy refers to the same tween, so the ease still reaches
  // the one the manager runs.
  auto linear = [](Tween t) { t.SetEase(Ease::Linear); };
  linear(Tweens::To([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(2, 4, -6), 1.0f));
  linear(Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0.5f, 1, 1), 1.0f));
  linear(Tweens::To([&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(0, 0), 1.0f));
  linear(Tweens::To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.0f));
  Step(0.5f);
  EXPECT_FLOAT_EQ(position.y, 2.0f);
  EXPECT_FLOAT_EQ(position.z, -3.0f);
  EXPECT_FLOAT_EQ(colour.x, 0.5f);  // red
  EXPECT_FLOAT_EQ(colour.w, 0.5f);  // alpha
  EXPECT_FLOAT_EQ(size.y, 2.0f);
  // Slerp: half way is a 45-degree turn about the same axis, still unit length.
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)), 1.0f, 1e-5f);
  // A quaternion stores the sine of half the angle along its axis, so a 45-degree turn about Y has
  // y = sin(22.5 degrees), about 0.383.
  EXPECT_NEAR(rotation.y, std::sin(glm::radians(22.5f)), 1e-5f);
  Step(0.5f);
  EXPECT_EQ(position, glm::vec3(2, 4, -6));
  EXPECT_EQ(colour, glm::vec4(0, 0.5f, 1, 1));
  EXPECT_EQ(rotation, quarterTurn);
}

TEST_F(TweenTest, RotationTakesTheShorterArc) {
  // 350 degrees about Y is -10 degrees: half way is -5, not 175.
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  // The scalar part is cos(175 degrees), which is negative. Blending straight from the identity
  // towards it would go the long way round, so the sign has to be dealt with first.
  const glm::quat end = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0));
  Tweens::To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, end, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  // glm::angle gives the size of the turn, so 5 degrees the other way about Y also reads as 5.
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 5.0f, 1e-2f);
}

// --- Loops ------------------------------------------------------------------------------------

struct LoopRow {
  // Seconds since the tween began. Rows are in rising order and on multiples of 0.25, because
  // StepTo only moves forward in steps of that size.
  float time;
  float value;
  int steps;  // OnStepComplete calls so far
  bool complete;
};

// One loop setup and what it should show over time. The last row must be the moment of completion,
// since both table tests take the final state from it. The name becomes part of the test's name,
// so it must be unique and use only characters GoogleTest accepts there.
struct LoopCase {
  const char* name;
  int count;
  LoopType type;
  std::vector<LoopRow> rows;
};
// Failure messages name the row instead of dumping its bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

// 0 -> 10 over 1 s, linear, stepped by 0.25 s. A loop boundary belongs to the loop that begins
// there, except the very end, which shows the end value.
const std::vector<LoopCase> kLoopCases = {
    {"Restart2",
     2,
     LoopType::Restart,
     {{0.5f, 5, 0, false}, {0.75f, 7.5f, 0, false}, {1.0f, 0, 1, false}, {1.25f, 2.5f, 1, false}, {2.0f, 10, 2, true}}},
    {"Restart3",
     3,
     LoopType::Restart,
     {{1.0f, 0, 1, false}, {2.0f, 0, 2, false}, {2.5f, 5, 2, false}, {3.0f, 10, 3, true}}},
    {"Yoyo2",
     2,
     LoopType::Yoyo,
     {{0.5f, 5, 0, false}, {1.0f, 10, 1, false}, {1.25f, 7.5f, 1, false}, {1.75f, 2.5f, 1, false}, {2.0f, 0, 2, true}}},
    {"Yoyo3",
     3,
     LoopType::Yoyo,
     {{1.0f, 10, 1, false}, {1.5f, 5, 1, false}, {2.0f, 0, 2, false}, {2.25f, 2.5f, 2, false}, {3.0f, 10, 3, true}}},
    {"Incremental3",
     3,
     LoopType::Incremental,
     {{0.5f, 5, 0, false}, {1.0f, 10, 1, false}, {1.5f, 15, 1, false}, {2.75f, 27.5f, 2, false}, {3.0f, 30, 3, true}}},
};

class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Walks one tween through its rows. In Yoyo2 at 1.25 s, one loop is done and the second has run
// back a quarter: 10 - 2.5 = 7.5. In Incremental3 at 2.75 s, two finished loops give 20 and the
// third adds 7.5, so 27.5.
TEST_P(LoopTable, FollowsTheTable) {
  const LoopCase& c = GetParam();
  int steps = 0, completes = 0;
  Tween tween =
      ValueTo(10.0f, 1.0f).SetLoops(c.count, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  // StepTo advances this by reference, so each row continues from the previous one instead of
  // starting over.
  float clock = 0.0f;
  for (const LoopRow& row : c.rows) {
    StepTo(clock, row.time);
    SCOPED_TRACE(row.time);
    EXPECT_FLOAT_EQ(value, row.value);
    EXPECT_EQ(steps, row.steps);
    EXPECT_EQ(tween.IsComplete(), row.complete);
  }
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
  // The tween is dead by now, but its handle still reports how many loops it finished.
  EXPECT_EQ(tween.CompletedLoops(), c.count);
}

TEST_P(LoopTable, OneBigStepEndsWhereSmallStepsEnd) {
  const LoopCase& c = GetParam();
  int steps = 0;
  ValueTo(10.0f, 1.0f).SetLoops(c.count, c.type).OnStepComplete([&] { ++steps; });
  // Far past the 2 or 3 s the loops last. The surplus must be cut off at the end value, and each
  // loop end crossed must still fire its callback: Yoyo2 stops at 0 after two, Incremental3 at 30
  // after three.
  Step(100.0f);
  EXPECT_EQ(value, c.rows.back().value);
  EXPECT_EQ(steps, c.count);
}

INSTANTIATE_TEST_SUITE_P(Tween, LoopTable, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, InfiniteLoopNeverCompletes) {
  int steps = 0;
  bool completed = false;
  Tween tween = ValueTo(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    completed = true;
  });
  // 1000 steps of 0.25 s are exactly 250 s, one step callback per second-long loop.
  for (int i = 0; i < 1000; ++i) Step(0.25f);
  EXPECT_EQ(steps, 250);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(value, 0.0f);  // 250 loops: an even number, back at the start
  EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
  // Passing false asks for a single loop, which stays finite even when the total is not.
  EXPECT_EQ(tween.Duration(false), 1.0f);
  // Loop 251 runs forwards again, so half a second in gives 5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTest, ZeroDurationInfiniteLoopAdvancesOneLoopPerUpdate) {
  int steps = 0;
  // Infinitely many loops of no length would keep a single update busy for ever, so each update
  // may finish just one, whatever its dt.
  Tween tween = ValueTo(3.0f, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Step(1.0f);
  Step(1.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(value, 3.0f);
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, ElapsedAndDurationCountLoopsButNotTheDelay) {
  Tween tween = ValueTo(1.0f, 2.0f).SetLoops(3).SetDelay(1.0f);
  EXPECT_EQ(tween.Duration(), 6.0f);
  EXPECT_EQ(tween.Duration(false), 2.0f);
  Step(1.5f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
  // 3.5 s have passed, 1 of them delay, so 2.5 s are played: one full 2 s loop and 0.5 s of the
  // second.
  Step(2.0f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 2.5f);
  EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.5f);
  EXPECT_EQ(tween.CompletedLoops(), 1);
}

// --- Completion and killing -------------------------------------------------------------------

TEST_F(TweenTest, NaturalEndFiresUpdateStepCompleteThenKill) {
  // On the closing step the update callback runs before those for step, complete and kill, so a
  // listener sees the final value before it hears of the end.
  Tween tween = ValueTo(10.0f, 1.0f);
  Record(tween);
  Step(0.5f);
  Step(0.5f);
  EXPECT_EQ(events, (Strings{"update", "update", "step", "complete", "kill"}));
  EXPECT_FALSE(tween.IsActive());
  // Completion is remembered after death, which lets a handle tell a finished tween from one that
  // was killed early.
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, AutoKillOffKeepsACompletedTweenUntilRestarted) {
  Tween tween = ValueTo(10.0f, 1.0f).SetAutoKill(false);
  Record(tween);
  Step(1.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  Step(1.0f);
  // The extra step must not announce completion a second time.
  EXPECT_EQ(CountOf("complete"), 1);
  value = 99.0f;  // a completed tween no longer writes
  Step(1.0f);
  EXPECT_EQ(value, 99.0f);
  tween.Restart();
  // Restart writes the start value at once, without waiting for a step, and ignores the 99 put
  // there in between.
  EXPECT_EQ(value, 0.0f) << "Restart goes back to the start value read the first time";
  EXPECT_TRUE(tween.IsPlaying());
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  Step(0.5f);
  EXPECT_EQ(CountOf("complete"), 2);
  EXPECT_EQ(CountOf("kill"), 0);
}

// `complete` is both the argument given to Kill and the expected IsComplete afterwards;
// `milestones` leaves out the update events.
struct KillCase {
  const char* name;
  bool complete;
  float value;
  Strings milestones;
};
// Failure messages name the row instead of dumping its bytes.
void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class KillTable : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// After 0.25 s of the first of two loops the value is 2.5. A plain kill leaves it there, while a
// completing kill writes 10 and reports both loop ends before complete and kill.
TEST_P(KillTable, KillMidway) {
  const KillCase& c = GetParam();
  Tween tween = ValueTo(10.0f, 1.0f).SetLoops(2);
  Record(tween);
  Step(0.25f);
  tween.Kill(c.complete);
  EXPECT_FLOAT_EQ(value, c.value);
  EXPECT_EQ(Milestones(), c.milestones);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tween.IsComplete(), c.complete);
  const float stopped = value;
  // Time after the kill must not write again.
  Step(0.25f);
  EXPECT_EQ(value, stopped);
  tween.Kill(true);  // a second kill does nothing
  EXPECT_EQ(Milestones(), c.milestones);
}

INSTANTIATE_TEST_SUITE_P(Tween, KillTable,
                         ::testing::Values(KillCase{"Plain", false, 2.5f, {"kill"}},
                                           // Jumping to the end finishes the remaining loop too.
                                           KillCase{"Complete", true, 10.0f, {"step", "step", "complete", "kill"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteJumpsToTheEndAndKills) {
  // No step is taken in this test: Complete has to skip the whole 5 s delay and do its work
  // outside an update.
  Tween tween = ValueTo(10.0f, 1.0f).SetDelay(5.0f);
  Record(tween);
  value = 2.0f;
  tween.Complete();  // still in its delay: it starts (reads 2) and ends at once
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(Milestones(), (Strings{"step", "complete", "kill"}));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteOnAnInfiniteTweenEndsItsCurrentLoop) {
  Tween tween = ValueTo(10.0f, 1.0f).SetLoops(-1, LoopType::Incremental);
  Record(tween);
  Step(1.5f);
  // With no last loop to jump to, the end of the running one is used. At 1.5 s the value is 15 in
  // the second incremental loop, which ends at 20.
  tween.Complete();
  EXPECT_EQ(value, 20.0f);
  EXPECT_EQ(CountOf("complete"), 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingItselfFromOnUpdateStopsAtOnce) {
  int setterCalls = 0;
  Tween tween;
  tween = Tweens::To([this] { return value; },
                     [&](float v) {
                       value = v;
                       ++setterCalls;
                     },
                     10.0f, 1.0f)
              .SetLoops(3);
  Record(tween);
  // This replaces the update callback set by Record rather than adding to it; the other three
  // recorders stay in place.
  tween.OnUpdate([&] { tween.Kill(); });
  Step(2.5f);  // OnUpdate comes after the two loop ends this step crosses
  EXPECT_EQ(Milestones(), (Strings{"step", "step", "kill"}));
  // Compared after another step to show that the setter is not called once the tween is dead.
  const int callsAtKill = setterCalls;
  Step(0.25f);
  EXPECT_EQ(setterCalls, callsAtKill);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, KillingItselfInTheLastOnUpdateMeansItNeverCompletes) {
  Tween tween = ValueTo(10.0f, 1.0f);
  Record(tween);
  tween.OnUpdate([&] {
    // The setter has already written 10 when OnUpdate runs, but the step and complete callbacks
    // are still to come. Killing here cancels both, so the tween counts as killed although its
    // value is at the end.
    if (value == 10.0f) tween.Kill();
  });
  Step(0.5f);
  Step(0.5f);
  EXPECT_EQ(Milestones(), (Strings{"kill"}));
  EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, KillingOtherTweensFromACallback) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  // The closures refer to the caller's float itself, not to the parameter, so they stay valid
  // after this lambda returns.
  auto make = [](float& v) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  };
  Tween first = make(a);
  Tween second = make(b);
  Tween third = make(c);
  int secondKills = 0;
  second.OnKill([&] { ++secondKills; });
  // The first tween (updated before the others) kills the second before its turn, and the third
  // kills the first after its turn.
  first.OnUpdate([&] { second.Kill(); });
  // The first tween has already moved to 5 in this update when the third finishes it, so its value
  // goes to 10 outside its own turn.
  third.OnUpdate([&] { first.Kill(true); });
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f) << "killed before its turn: never advanced";
  EXPECT_EQ(secondKills, 1);
  EXPECT_EQ(a, 10.0f) << "Kill(true) from another tween's callback jumps it to the end";
  EXPECT_FLOAT_EQ(c, 5.0f);
  // Only the third tween is left, at half way.
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTest, KillAllFromInsideACallback) {
  float other = 0.0f;
  Tween a = ValueTo(10.0f, 1.0f);
  Tween b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
  // The manager is emptied while it is walking its tweens. The second one has not had its turn and
  // must not get it, hence `other` stays 0.
  a.OnUpdate([&] { manager.KillAll(); });
  Step(0.5f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(other, 0.0f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, TweenCreatedDuringAnUpdateWaitsForTheNextOne) {
  float later = 0.0f;
  // Declared outside the callback so that the handle is still there to check after the update.
  Tween spawned;
  ValueTo(10.0f, 1.0f).OnComplete([&] {
    spawned = Tweens::To([&] { return later; }, [&](float v) { later = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  });
  Step(1.0f);
  ASSERT_TRUE(spawned.IsActive());
  EXPECT_EQ(later, 0.0f);
  // None of the 1 s step leaks into the new tween; its time starts with the next update, where
  // 0.25 s gives 2.5.
  EXPECT_FLOAT_EQ(spawned.Elapsed(), 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(later, 2.5f);
}

TEST_F(TweenTest, CallbackMayReplaceItselfWhileRunning) {
  Tween tween = ValueTo(10.0f, 1.0f);
  int first = 0, second = 0;
  tween.OnUpdate([&] {
    ++first;
    // The new callback takes over from the next update, so three steps count 1 for the first and 2
    // for the second. The closure being replaced still has to live until it returns.
    tween.OnUpdate([&] { ++second; });  // destroys nothing that is running
  });
  Step(0.25f);
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween tween = ValueTo(10.0f, 1.0f);
  Step(0.25f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Time spent paused is not made up later: 2.5 before the pause and 2.5 after it give 5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  tween.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillByTargetAndKillAllCount) {
  Prop prop, other;
  Tween a = ValueTo(1.0f, 1.0f).SetTarget(&prop);
  Tween b = ValueTo(1.0f, 1.0f).SetTarget(&prop);
  Tween c = ValueTo(1.0f, 1.0f).SetTarget(&other);
  Tween d = ValueTo(1.0f, 1.0f);
  EXPECT_EQ(manager.Kill(&prop), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  // The tween without a target also has an empty one, so comparing the two blindly would kill it
  // by mistake.
  EXPECT_EQ(manager.Kill(Engine::Ref<Engine::Object>()), 0) << "an empty handle matches nothing";
  // The one bound to `other` and the one without a target remain.
  EXPECT_EQ(manager.ActiveCount(), 2);
  EXPECT_EQ(manager.KillAll(), 2);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

// --- Targets ----------------------------------------------------------------------------------

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  auto* prop = new Prop;
  Tween tween = ValueTo(10.0f, 1.0f).SetTarget(prop);
  Record(tween);
  Step(0.25f);
  delete prop;
  const float before = value;
  // The update after the delete has to notice the loss before writing: the value stays, kill
  // fires, and neither step nor complete does.
  Step(0.25f);
  EXPECT_EQ(value, before);
  EXPECT_EQ(Milestones(), (Strings{"kill"}));
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  Step(1.0f);
  EXPECT_EQ(value, before);
  EXPECT_EQ(CountOf("complete"), 0);
}

TEST_F(TweenTest, TargetDestroyedByACallbackMidUpdateStopsTheSetterAtOnce) {
  auto* prop = new Prop;
  int callsAfterDelete = 0;
  bool deleted = false;
  Tween tween = Tweens::To([this] { return value; },
                           [&](float v) {
                             value = v;
                             if (deleted) ++callsAfterDelete;
                           },
                           10.0f, 1.0f)
                    .SetLink(prop)
                    .SetLoops(5);
  tween.OnStepComplete([&] {
    // Guards against deleting the target twice should the callback run again.
    if (deleted) return;
    delete prop;
    deleted = true;
  });
  // 4.5 s would cross four loop ends. The target has to be checked again after a callback, not
  // just once at the start of the update, or the setter would run on a destroyed object.
  Step(4.5f);  // crosses several loop ends in one update; the first one destroys the target
  EXPECT_EQ(callsAfterDelete, 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompleteOnAGoneTargetDoesNotTouchIt) {
  auto* prop = new Prop;
  int calls = 0;
  Tween tween = Tweens::To([] { return 0.0f; }, [&](float) { ++calls; }, 1.0f, 1.0f).SetTarget(prop);
  bool completed = false;
  tween.OnComplete([&] { completed = true; });
  delete prop;
  // No update runs between the delete and this call, so Kill has to check the target itself. It
  // then skips both the jump to the end and OnComplete.
  tween.Kill(true);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween.IsActive());
}

// --- Handles ----------------------------------------------------------------------------------

TEST_F(TweenTest, HandleToADeadTweenIsSafe) {
  Tween tween = ValueTo(10.0f, 0.5f);
  Step(1.0f);
  ASSERT_FALSE(tween.IsActive());
  tween.SetEase(Ease::InBack).SetLoops(3).SetDelay(1.0f).SetUpdate(true).SetRelative().SetAutoKill(false);
  // Each callback fails the test if it runs, so a dead handle must neither store them for later
  // use nor call them.
  tween.OnUpdate([] { FAIL(); }).OnComplete([] { FAIL(); }).OnKill([] { FAIL(); }).OnStepComplete([] { FAIL(); });
  tween.Play();
  tween.Restart();
  tween.Pause();
  tween.Complete();
  tween.Kill(true);
  Step(1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Restart on a dead handle would otherwise have put the start value 0 back.
  EXPECT_EQ(value, 10.0f);

  // A default handle refers to no tween at all; calls on it do nothing, chaining still works and
  // its duration reads 0.
  Tween empty;
  empty.Kill(true);
  empty.Complete();
  empty.SetLoops(2).OnComplete([] {});
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenTest, HandleOutlivesItsManager) {
  Tween tween;
  bool killed = false;
  {
    Engine::TweenManager local;
    // ValueTo now registers with `local`. The old manager is kept so it can be put back before
    // `local` goes out of scope, otherwise the global setting would point at a destroyed object.
    Engine::TweenManager* previous = Tweens::SetManager(&local);
    tween = ValueTo(1.0f, 1.0f).OnKill([&] { killed = true; });
    Tweens::SetManager(previous);
    local.Update(0.5f, 0.5f);
  }
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(killed) << "a manager going away kills its tweens silently";
  tween.Kill(true);
  tween.Restart();
  // The value stays where the single 0.5 s update left it; a completing kill or a restart would
  // have made it 1 or 0.
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ClosuresHoldingTheirOwnHandleAreReleasedOnDeath) {
  std::weak_ptr<Engine::TweenCore> watch;
  {
    Tween tween = ValueTo(1.0f, 1.0f);
    // A cycle: the tween's state holds a closure that holds the tween.
    tween.OnUpdate([tween]() mutable { tween.SetEase(Ease::Linear); });
    // A weak reference watches the shared state without keeping it alive. Once the block ends,
    // just the manager and the closure's own copy of the handle hold it, so death must drop the
    // callbacks to break the cycle.
    watch = tween.Core();
  }
  Step(0.5f);
  EXPECT_FALSE(watch.expired()) << "alive while the manager runs it";
  Step(0.5f);  // completes, is killed and dropped
  EXPECT_TRUE(watch.expired());
}

// --- Punch and path ---------------------------------------------------------------------------

class ShapeTest : public TweenTest {
protected:
  // Linear ease keeps progress equal to the share of time passed, so the swing is not reshaped by
  // the default ease.
  Tween PunchIt(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Tweens::Punch([this] { return position; }, [this](glm::vec3 v) { position = v; }, punch, duration, vibrato,
                         elasticity)
        .SetEase(Ease::Linear);
  }
  Tween PathIt(std::vector<glm::vec3> points, float duration) {
    return Tweens::Path([this] { return position; }, [this](glm::vec3 v) { position = v; }, std::move(points), duration)
        .SetEase(Ease::Linear);
  }
  // Differs on each axis and is not zero, so mixing up axes or returning to the origin instead of
  // the start would show.
  glm::vec3 position{1.0f, 2.0f, 3.0f};
};

// Steps of 1/128 s add up exactly, so the last one lands on the end.
constexpr float kTick = 1.0f / 128.0f;

TEST_F(ShapeTest, PunchSwingsBothWaysWithinThePunchAndReturnsExactly) {
  const glm::vec3 start = position;
  const glm::vec3 punch(0.0f, 2.0f, 0.0f);
  Tween tween = PunchIt(punch, 1.0f, 10, 1.0f);
  float most = 0.0f, least = 0.0f, previous = 0.0f;
  int crossings = 0;
  // One tick short of the full second; the last tick is taken separately so the exact return to
  // the start can be checked.
  for (int i = 0; i < 127; ++i) {
    Step(kTick);
    const float offset = position.y - start.y;
    most = std::max(most, offset);
    least = std::min(least, offset);
    // Counts changes of side. The first sample is skipped because there is no earlier one to
    // compare it with.
    if (i > 0 && (offset > 0.0f) != (previous > 0.0f)) ++crossings;
    previous = offset;
    EXPECT_EQ(position.x, start.x);
  }
  EXPECT_GT(most, 1.5f);
  EXPECT_LE(most, 2.0f);
  EXPECT_LT(least, -1.0f) << "elasticity 1 swings past the start";
  EXPECT_GE(crossings, 8) << "10 half-swings per second over 1 s";
  Step(kTick);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(position, start);
}

TEST_F(ShapeTest, PunchWithoutElasticityStaysOnThePunchSide) {
  const glm::vec3 start = position;
  Tween tween = PunchIt(glm::vec3(1.0f, 0.0f, 0.0f), 0.5f, 10, 0.0f);
  bool moved = false;
  // 64 ticks of 1/128 s are exactly the 0.5 s duration.
  for (int i = 0; i < 64; ++i) {
    Step(kTick);
    EXPECT_GE(position.x, start.x - 1e-6f);
    // Without this, a punch that did not move at all would pass the one-sided check.
    moved = moved || position.x > start.x + 0.3f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(position, start);
}

TEST_F(ShapeTest, PathMovesEvenlyByLength) {
  position = glm::vec3(0.0f);
  // Segments of length 2 and 6: the first takes a quarter of the time.
  PathIt({{2, 0, 0}, {2, 6, 0}}, 1.0f);
  struct Row {
    float time;
    glm::vec3 at;
  };
  // The whole path is 8 units long. At 0.5 s, 4 units are covered: 2 along x and 2 up, so (2, 2,
  // 0). At 0.875 s it is 7 units, so (2, 5, 0).
  const std::vector<Row> rows = {{0.125f, {1, 0, 0}}, {0.25f, {2, 0, 0}}, {0.5f, {2, 2, 0}}, {0.875f, {2, 5, 0}}};
  float clock = 0.0f;
  for (const Row& row : rows) {
    Step(row.time - clock);
    clock = row.time;
    SCOPED_TRACE(row.time);
    EXPECT_NEAR(glm::length(position - row.at), 0.0f, 1e-4f);
  }
  Step(1.0f - clock);
  EXPECT_EQ(position, glm::vec3(2, 6, 0));
}

TEST_F(ShapeTest, RelativePathStartsFromTheValueWhenTheTweenStarts) {
  // Both points are offsets from the start, not from each other: starting at x = 10 they become
  // (10, 0, 4) and (13, 0, 4).
  PathIt({{0, 0, 4}, {3, 0, 4}}, 1.0f).SetRelative().SetDelay(0.5f);
  Step(0.25f);
  position = glm::vec3(10.0f, 0.0f, 0.0f);  // moved during the delay
  Step(0.25f);
  Step(0.5f);  // half of the 7 units: 3.5 along the first, 4-unit segment
  EXPECT_NEAR(glm::length(position - glm::vec3(10.0f, 0.0f, 3.5f)), 0.0f, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(position, glm::vec3(13.0f, 0.0f, 4.0f));
}

TEST_F(ShapeTest, EmptyPathHoldsTheStart) {
  const glm::vec3 start = position;
  // There is no length to share the time over, yet the tween still runs its full second and
  // completes normally.
  Tween tween = PathIt({}, 1.0f);
  Step(0.5f);
  EXPECT_EQ(position, start);
  Step(0.5f);
  EXPECT_TRUE(tween.IsComplete());
}

}  // namespace
}  // namespace TweenTests
