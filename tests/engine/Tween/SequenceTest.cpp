/*
 * Builds timelines of tweens, intervals and callbacks, moves them through time by hand and checks
 * the values and events that come out. The tweens write to floats in the fixture and the callbacks
 * raise its counter, so a test adds elements, advances with Step or StepTo and then reads those
 * members. Elements have to be added before the first step, since a playing sequence refuses them.
 * Table-driven tests cover looping; the others cover timing, ownership of children, killing,
 * nesting, refused additions, restart and delay.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/Core/Log.h"
#include "engine/Tween/Sequence.h"

namespace TweenTests {
namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
namespace Tweens = Engine::Tweens;
using Strings = std::vector<std::string>;

class SequenceTest : public TweenTest {
protected:
  // The lambdas keep a reference to v, so the float must outlive the tween; the tests pass fixture
  // members. Linear easing keeps expected values easy to work out: 0 to 10 over 1 s gives 2.5 at
  // 0.25 s.
  Tween Linear(float& v, float end, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
  }

  // The timeline most tests share (seconds):
  //   A   a -> 10          [0, 1]
  //   B   b -> 10 (Join)   [0, 0.5]
  //   interval             [1, 1.5]
  //   cb                   1.5
  //   A2  a += 10          [1.5, 2.5]  relative: only right if it reads a after A ended
  //   C   c -> 4 (Insert)  [0.25, 1.25]
  Sequence Build() {
    // Join starts B together with A and the interval follows the later end, so it begins at 1.0
    // and not at 0.5. Insert takes an absolute time: C ends at 1.25, inside the timeline, and
    // leaves the duration at 2.5.
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(a, 10.0f, 1.0f))
        .Join(Linear(b, 10.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([this] { ++callbacks; })
        .Append(Linear(a, 10.0f, 1.0f).SetRelative())
        .Insert(0.25f, Linear(c, 4.0f, 1.0f));
    return seq;
  }

  // Members, not locals of Build, because the tweens and the callback still refer to them after
  // Build has returned.
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int callbacks = 0;
};

// Expected state when the clock reaches time; callbacks is a running total, not a count per row.
struct SequenceRow {
  float time, a, b, c;
  int callbacks;
};

TEST_F(SequenceTest, FollowsTheTimeline) {
  Sequence seq = Build();
  EXPECT_EQ(seq.Duration(), 2.5f);
  // c gains 4 per second from 0.25 on, so it reads 1 at 0.5 and 3 at 1.0. a rests at 10 during the
  // interval, and by 2.0 the relative tween is half done: 10 + 10 * 0.5 = 15.
  const std::vector<SequenceRow> rows = {
      {0.0f, 0, 0, 0, 0},    {0.25f, 2.5f, 5, 0, 0}, {0.5f, 5, 10, 1, 0},  {1.0f, 10, 10, 3, 0},
      {1.25f, 10, 10, 4, 0}, {1.5f, 10, 10, 4, 1},   {2.0f, 15, 10, 4, 1}, {2.5f, 20, 10, 4, 1},
  };
  float clock = 0.0f;
  Step(0.0f);
  for (const SequenceRow& row : rows) {
    StepTo(clock, row.time);
    SCOPED_TRACE(row.time);
    EXPECT_FLOAT_EQ(a, row.a);
    EXPECT_FLOAT_EQ(b, row.b);
    EXPECT_FLOAT_EQ(c, row.c);
    EXPECT_EQ(callbacks, row.callbacks);
  }
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_FALSE(seq.IsActive());
  // Time that passes after the end must not fire the callback again.
  Step(1.0f);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, OneBigStepFiresEachCallbackOnceAndKeepsTheOrder) {
  Sequence seq = Build();
  Record(seq);
  // Far longer than the 2.5 s timeline, so one update passes every element. If the relative tween
  // read its start too early, at 0, a would end at 10 instead of 20.
  Step(10.0f);
  EXPECT_EQ(a, 20.0f) << "the relative tween read its start after the first one ended";
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(c, 4.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Milestones(), (Strings{"step", "complete", "kill"}));
}

TEST_F(SequenceTest, CallbacksAtTheEdgesAndOnTheSameTimeFireOnceEach) {
  Strings fired;
  Sequence seq = Tweens::NewSequence();
  seq.AppendCallback([&] { fired.push_back("start"); })
      .Append(Linear(a, 1.0f, 1.0f))
      .InsertCallback(0.5f, [&] { fired.push_back("mid1"); })
      .InsertCallback(0.5f, [&] { fired.push_back("mid2"); })
      .AppendCallback([&] { fired.push_back("end"); });
  // Landing exactly on 0.5 already fires both middle callbacks, in the order they were added. The
  // zero-length step that follows stays on the same time and must not repeat them.
  Step(0.5f);
  EXPECT_EQ(fired, (Strings{"start", "mid1", "mid2"}));
  Step(0.0f);
  Step(0.5f);
  EXPECT_EQ(fired, (Strings{"start", "mid1", "mid2", "end"}));
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyByTheSequence) {
  Sequence seq = Tweens::NewSequence();
  Tween child = Linear(a, 10.0f, 1.0f);
  // The prepended interval shifts the child from [0, 1] to [1, 2]. The sequence plays for 0.5 s,
  // stands still for the paused second, then plays 1 s more; at 1.5 the child is halfway, so a is
  // 5.
  seq.Append(child).PrependInterval(1.0f);
  EXPECT_EQ(manager.ActiveCount(), 1) << "the sequence counts once";
  Step(0.5f);
  EXPECT_EQ(a, 0.0f) << "inside the prepended interval the child waits";
  child.Pause();  // ignored: the sequence is in charge
  seq.Pause();
  Step(1.0f);
  EXPECT_EQ(a, 0.0f);
  seq.Play();
  Step(1.0f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_EQ(seq.Duration(), 2.0f);
}

TEST_F(SequenceTest, DurationIsTheEndOfTheLastElement) {
  Sequence seq = Tweens::NewSequence();
  // The latest end counts, not the sum of the lengths: 3.0 + 0.5 gives 3.5, and the joined tween
  // ends no later than that.
  seq.Append(Linear(a, 1.0f, 1.0f)).Insert(3.0f, Linear(b, 1.0f, 0.5f)).Join(Linear(c, 1.0f, 0.25f));
  EXPECT_EQ(seq.Duration(), 3.5f);
  // A callback has no length, yet it still moves the end of the timeline to its own time.
  seq.InsertCallback(5.0f, [] {});
  EXPECT_EQ(seq.Duration(), 5.0f);
  // Takes 0.5 s of delay plus two loops of 1 s, so appending it at 5.0 moves the end to 7.5.
  Tween looped = Linear(a, 2.0f, 1.0f).SetDelay(0.5f).SetLoops(2);
  seq.Append(looped);  // its delay and loops take room on the timeline
  EXPECT_EQ(seq.Duration(), 7.5f);
}

// The time runs on across passes: with 1 s passes, 1.25 is a quarter of the way into the second
// one. The callback count is a total over all passes.
struct SequenceLoopRow {
  float time, a;
  int callbacks;
  bool complete;
};

// Rows must be in ascending time and finish with the end state, because the big-step test takes
// its expected final value from the last row.
struct SequenceLoopCase {
  const char* name;
  int count;
  LoopType type;
  std::vector<SequenceLoopRow> rows;
};
// Failure messages name the row instead of dumping its bytes.
void PrintTo(const SequenceLoopCase& c, std::ostream* os) {
  *os << c.name;
}

// Sequence of 1 s: a -> 10 linearly, with a callback at 0.25 s. Every pass fires it once;
// a Yoyo pass runs the timeline backwards and fires it on the way back.
const std::vector<SequenceLoopCase> kSequenceLoops = {
    {"Restart2",
     2,
     LoopType::Restart,
     {{0.25f, 2.5f, 1, false},
      {0.75f, 7.5f, 1, false},
      {1.0f, 0, 1, false},
      {1.25f, 2.5f, 2, false},
      {2.0f, 10, 2, true}}},
    {"Restart3", 3, LoopType::Restart, {{2.0f, 0, 2, false}, {2.5f, 5, 3, false}, {3.0f, 10, 3, true}}},
    {"Yoyo2",
     2,
     LoopType::Yoyo,
     {{0.5f, 5, 1, false}, {1.0f, 10, 1, false}, {1.5f, 5, 1, false}, {1.75f, 2.5f, 2, false}, {2.0f, 0, 2, true}}},
    {"Yoyo3", 3, LoopType::Yoyo, {{2.0f, 0, 2, false}, {2.25f, 2.5f, 3, false}, {3.0f, 10, 3, true}}},
};

class SequenceLoopTable : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {
protected:
  Sequence Looping() {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(a, 10.0f, 1.0f)).InsertCallback(0.25f, [this] { ++callbacks; });
    seq.SetLoops(GetParam().count, GetParam().type);
    return seq;
  }
};

TEST_P(SequenceLoopTable, FollowsTheTable) {
  Sequence seq = Looping();
  float clock = 0.0f;
  // On a boundary between Restart passes the next pass has already begun, so a is 0 at 1.0 and
  // shows 10 only at the very end. In the second Yoyo pass the callback at 0.25 is met at 2.0 -
  // 0.25 = 1.75.
  for (const SequenceLoopRow& row : GetParam().rows) {
    StepTo(clock, row.time);
    SCOPED_TRACE(row.time);
    EXPECT_FLOAT_EQ(a, row.a);
    EXPECT_EQ(callbacks, row.callbacks);
    EXPECT_EQ(seq.IsComplete(), row.complete);
  }
}

TEST_P(SequenceLoopTable, OneBigStepFiresTheCallbackOncePerPass) {
  Sequence seq = Looping();
  int steps = 0;
  seq.OnStepComplete([&] { ++steps; });
  // Longer than the longest case, 3 s, so every pass boundary is crossed within one update. The
  // last pass counts as a completed step too.
  Step(50.0f);
  EXPECT_EQ(callbacks, GetParam().count);
  EXPECT_EQ(steps, GetParam().count);
  EXPECT_EQ(a, GetParam().rows.back().a);
}

INSTANTIATE_TEST_SUITE_P(Tween, SequenceLoopTable, ::testing::ValuesIn(kSequenceLoops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, RestartLoopRewindsChildrenSoTheFirstStartWins) {
  // Two tweens on the same value: the second reads its start (10) from the first's end. On the
  // next pass both rewind, latest first, so the value restarts at the first tween's start.
  Sequence seq = Tweens::NewSequence();
  seq.Append(Linear(a, 10.0f, 1.0f)).Append(Linear(a, 20.0f, 1.0f));
  seq.SetLoops(2, LoopType::Restart);
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 15.0f);
  // Reaches 2.0, where the second pass starts. Rewinding in the order of adding would leave a at
  // 10, the start of the second tween, instead of 0.
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  Step(1.5f);
  EXPECT_FLOAT_EQ(a, 15.0f);
  Step(0.5f);
  EXPECT_EQ(a, 20.0f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
  Sequence seq = Tweens::NewSequence();
  Tween first = Linear(a, 10.0f, 1.0f);
  Tween second = Linear(b, 10.0f, 1.0f);
  Record(first, "first.");
  Record(second, "second.");
  Record(seq, "seq.");
  seq.Append(first).Append(second).AppendCallback([this] { ++callbacks; });
  Step(0.5f);
  // Children report their kill in the order they were added, and the sequence reports last. Values
  // stay where they were: a at 5 after half a second, b at 0 because its tween never got its turn.
  seq.Kill();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(Milestones(), (Strings{"first.kill", "second.kill", "seq.kill"}));
  Step(1.0f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOfTheTimeline) {
  Sequence seq = Build();
  Record(seq);
  Step(0.5f);
  // Passing true plays out what is left before the kill: a goes on to 20, the callback at 1.5
  // fires, and complete is reported ahead of kill. The later Complete call finds a dead sequence
  // and changes nothing.
  seq.Kill(true);
  EXPECT_EQ(a, 20.0f);
  EXPECT_EQ(c, 4.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Milestones(), (Strings{"step", "complete", "kill"}));
  seq.Complete();
  EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, CompleteFiresTheCallbacksNotYetReachedOnce) {
  Sequence seq = Build();
  // Already past the callback at 1.5, so Complete only has the second tween of a left to finish
  // and the count stays at 1.
  Step(1.75f);
  EXPECT_EQ(callbacks, 1);
  seq.Complete();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(a, 20.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbackThatKillsItsSequence) {
  Sequence seq = Tweens::NewSequence();
  Tween child = Linear(a, 10.0f, 1.0f);
  // Two callbacks at the same time: the first kills the sequence, so the second never fires.
  seq.Append(child).InsertCallback(0.5f, [&] { seq.Kill(); }).InsertCallback(0.5f, [this] { ++callbacks; });
  // Covers 2 s, twice the length of the timeline, so anything that survived the kill would have
  // had time to show.
  for (int i = 0; i < 8; ++i) Step(0.25f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_FLOAT_EQ(a, 5.0f) << "the child stopped where the sequence died";
}

TEST_F(SequenceTest, ChildThatKillsItselfLeavesTheRestRunning) {
  Sequence seq = Tweens::NewSequence();
  Tween doomed = Linear(a, 10.0f, 1.0f);
  // Runs after a has been written: the step to 0.5 sets a to 5, and the tween then kills itself
  // from inside its own update.
  doomed.OnUpdate([&] {
    if (a >= 5.0f) doomed.Kill();
  });
  seq.Append(doomed).Join(Linear(b, 10.0f, 1.0f));
  bool done = false;
  seq.OnComplete([&] { done = true; });
  for (int i = 0; i < 4; ++i) Step(0.25f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_EQ(b, 10.0f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesStopsWhileTheSequenceGoesOn) {
  auto* prop = new Prop;
  Sequence seq = Tweens::NewSequence();
  Tween bound = Linear(a, 10.0f, 1.0f).SetTarget(prop);
  bool boundKilled = false, boundCompleted = false;
  bound.OnKill([&] { boundKilled = true; }).OnComplete([&] { boundCompleted = true; });
  seq.Append(bound).Join(Linear(b, 10.0f, 1.0f));
  Step(0.5f);
  // From here on the bound tween must not write a again, so a stays at 5. Its end is reported as a
  // kill and not as a completion, while b runs on to 10.
  delete prop;
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_EQ(b, 10.0f);
  EXPECT_TRUE(boundKilled);
  EXPECT_FALSE(boundCompleted);
  EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, SequenceBoundToATargetDiesWithItAndKillByTargetReachesChildren) {
  auto* prop = new Prop;
  Prop child;
  Sequence seq = Tweens::NewSequence();
  Tween bound = Linear(a, 10.0f, 1.0f).SetTarget(&child);
  seq.Append(bound).Join(Linear(b, 10.0f, 1.0f));
  seq.SetTarget(prop);
  Step(0.25f);
  // Killing by target finds the tween inside the sequence and counts just that one. a stays at 2.5
  // while b moves on to 5; deleting prop, the target of the sequence itself, then stops b as well.
  EXPECT_EQ(manager.Kill(&child), 1);
  EXPECT_FALSE(bound.IsActive());
  EXPECT_TRUE(seq.IsActive());
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  delete prop;
  Step(0.25f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(b, 5.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(Linear(b, 10.0f, 1.0f)).AppendCallback([this] { ++callbacks; });
  Sequence outer = Tweens::NewSequence();
  outer.Append(Linear(a, 10.0f, 1.0f)).Append(inner);
  outer.SetLoops(2, LoopType::Restart);
  // Passing false leaves the loops out: 1 s for a plus 1 s for the inner sequence.
  EXPECT_EQ(outer.Duration(false), 2.0f);
  EXPECT_EQ(manager.ActiveCount(), 1);
  Step(1.5f);
  EXPECT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  // Lands on 2.0, the end of the first pass, where the inner callback sits. It has to fire for
  // that pass even though the same step rewinds b to 0.
  Step(0.5f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(b, 0.0f) << "the second pass rewound the inner sequence";
  Step(10.0f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(b, 10.0f);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedCallbacksFireOnTheWayBackOfAYoyoParent) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(Linear(b, 10.0f, 1.0f)).InsertCallback(0.5f, [this] { ++callbacks; });
  Sequence outer = Tweens::NewSequence();
  outer.AppendInterval(1.0f).Append(inner);
  outer.SetLoops(2, LoopType::Yoyo);
  // The inner sequence fills [1, 2] of the outer timeline, so its callback sits at 1.5. The outer
  // one turns at 2.0 and meets the callback again at a total of 2.5, between the steps that end at
  // 2.25 and 2.75.
  Step(1.75f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FLOAT_EQ(b, 7.5f);
  Step(0.5f);  // turned at 2.0: back to 0.25 s before the end of the inner timeline
  EXPECT_FLOAT_EQ(b, 7.5f);
  Step(0.5f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FLOAT_EQ(b, 2.5f);
  Step(10.0f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, TimelineIsFixedOncePlaying) {
  Engine::LogCapture log;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Linear(a, 10.0f, 1.0f));
  Step(0.25f);
  Tween late = Linear(b, 10.0f, 1.0f);
  // Each of the two calls is refused and logged by itself, and the duration stays at 1 s.
  seq.Append(late).AppendCallback([this] { ++callbacks; });
  EXPECT_EQ(seq.Duration(), 1.0f);
  EXPECT_EQ(log.CountContaining("already playing"), 2);
  Step(1.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(b, 10.0f) << "the refused tween plays on its own";
}

TEST_F(SequenceTest, RefusesTweensThatCannotBelongToIt) {
  Engine::LogCapture log;
  Tween started = Linear(b, 1.0f, 1.0f);
  Step(0.25f);  // `started` has begun on its own
  Sequence seq = Tweens::NewSequence();
  Sequence other = Tweens::NewSequence();
  Tween shared = Linear(a, 1.0f, 1.0f);
  other.Append(shared);
  seq.Append(shared);   // already in another sequence
  seq.Append(seq);      // itself
  seq.Append(started);  // already playing
  Tween dead = Linear(c, 1.0f, 1.0f);
  dead.Kill();
  seq.Append(dead);
  seq.Append(Tween());
  EXPECT_EQ(seq.Duration(), 0.0f);
  // Four refusals share this wording: the shared, the started, the dead and the empty tween.
  // Adding the sequence to itself has a message of its own.
  EXPECT_EQ(log.CountContaining("Sequence ignored"), 4);
  EXPECT_EQ(log.Count("Sequence can't contain itself."), 1);
  EXPECT_TRUE(started.IsActive()) << "a refused tween is left alone";

  // A nested sequence is closed, which also rules out cycles.
  seq.Append(other);
  EXPECT_EQ(seq.Duration(), 1.0f);
  // other now belongs to seq, so both calls are refused, one log entry each. Its length stays at
  // the 1 s that came from the shared tween.
  other.AppendInterval(1.0f).Append(seq);
  EXPECT_EQ(other.Duration(), 1.0f);
  EXPECT_EQ(log.CountContaining("inside another one"), 2);

  // An endless tween plays a single loop inside a sequence.
  Sequence fresh = Tweens::NewSequence();
  // A loop count of -1 means endless, which would leave the timeline without an end; one loop of 2
  // s is counted instead.
  fresh.Append(Linear(c, 1.0f, 2.0f).SetLoops(-1));
  EXPECT_EQ(fresh.Duration(), 2.0f);
  EXPECT_EQ(log.CountContaining("loops forever"), 1);
}

TEST_F(SequenceTest, RestartReplaysFromTheStart) {
  Sequence seq = Build();
  // Without this the sequence would be inactive once complete, as in FollowsTheTimeline, and the
  // test needs it alive for Restart.
  seq.SetAutoKill(false);
  Step(10.0f);
  ASSERT_TRUE(seq.IsComplete());
  // Rewinds the values at once, without waiting for a step. The counter belongs to the test and
  // isn't reset, so the replay brings it from 1 to 2.
  seq.Restart();
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  Step(1.5f);
  EXPECT_EQ(callbacks, 2);
  Step(1.0f);
  EXPECT_EQ(a, 20.0f);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTimeIsStopped) {
  Sequence seq = Build();
  seq.SetUpdate(true);
  // The first argument is scaled time and the second unscaled. Only the second moves here, and it
  // lands right on the callback at 1.5.
  manager.Update(0.0f, 1.5f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(a, 10.0f);
}

TEST_F(SequenceTest, DelayedSequenceWaitsAsAWhole) {
  Sequence seq = Build();
  seq.SetDelay(1.0f);
  Step(0.75f);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(seq.Elapsed(), 0.0f);
  // Brings the total to 1.25 s, of which the first second is delay. Elapsed leaves the delay out
  // and reads 0.25, which puts a at 2.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(seq.Elapsed(), 0.25f);
}

}  // namespace
}  // namespace TweenTests
