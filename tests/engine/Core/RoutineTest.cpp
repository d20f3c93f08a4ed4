/*
 * Checks when coroutines started on a behaviour resume, and what stops them. The fixture makes a
 * world with one host object and steps it once, so the host is past its first frame. Routines
 * append to a log, and its contents after a number of steps show how far each one got.
 * RoutineCount then shows whether ended or stopped routines have left the world. The last tests
 * cover what routines hold on to and how they behave when they end their own object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"

namespace {
using namespace Engine;

// Has no callbacks of its own; it is there to own routines and invokes.
class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
  RoutineTest() {
    go = GameObject::Create("Host");
    host = go->AddComponent<Host>();
    world.Step(0.02f);
  }
  World world;
  GameObject* go;
  Host* host;
  std::vector<std::string> log;
};

// The log is a reference kept across waits, so it must outlive the routine. With 3 frames, tick0
// comes at the start and "done" on the third step.
Routine Counter(std::vector<std::string>& log, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back("tick" + std::to_string(i));
    co_await NextFrame();
  }
  log.push_back("done");
}

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
  host->StartCoroutine(Counter(log, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"tick0"}));
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
  world.Step(0.02f);
  EXPECT_EQ(log.back(), "done");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsButDisablingDoesNot) {
  host->StartCoroutine(Counter(log, 100));
  // Disabling the behaviour leaves the routine running, so the next step still adds tick1.
  host->SetEnabled(false);
  world.Step(0.02f);
  EXPECT_EQ(log.size(), 2u);
  go->SetActive(false);
  world.Step(0.02f);
  // Activating the object again does not bring a stopped routine back, so the log stays at two
  // entries.
  go->SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithError) {
  LogCapture capture;
  go->SetActive(false);
  // Calling Counter does not run its body; that waits for the start. A refused start therefore
  // leaves the log empty.
  EXPECT_FALSE(host->StartCoroutine(Counter(log, 1)));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(capture.CountContaining("couldn't be started"), 1);
}

Routine WaitSeconds(std::vector<std::string>& log, float s) {
  co_await WaitForSeconds(s);
  log.push_back("scaled");
}
Routine WaitRealtime(std::vector<std::string>& log, float s) {
  co_await WaitForSecondsRealtime(s);
  log.push_back("real");
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealtimeWaitDoesNot) {
  host->StartCoroutine(WaitSeconds(log, 0.5f));
  host->StartCoroutine(WaitRealtime(log, 0.5f));
  world.time().timeScale = 0.0f;
  world.StepSeconds(1.0f, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  world.time().timeScale = 1.0f;
  world.StepFrames(9, 0.05f);
  EXPECT_EQ(log.size(), 1u);  // 0.45 s of scaled time so far
  // Brings scaled time to 0.55 s, far enough past 0.5 that rounding in the sum does not matter.
  world.StepFrames(2, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame();
  co_await NextFrame();
  log.push_back("inner end");
}
Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  co_await Inner(log);
  log.push_back("outer after inner");
  co_await NextFrame();
  log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
  // The inner routine starts within the same call, up to its own first wait.
  host->StartCoroutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  world.Step(0.02f);
  EXPECT_EQ(log.size(), 2u);
  // The inner routine's end and the outer's next line fall in the same step; returning to the
  // caller costs no extra frame.
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
  world.Step(0.02f);
  EXPECT_EQ(log.back(), "outer end");
}

TEST_F(RoutineTest, StoppingAnOuterRoutineFreesTheNestedOneToo) {
  auto handle = host->StartCoroutine(Outer(log));
  // The outer routine is waiting inside the inner one here, so stopping it must end both.
  host->StopCoroutine(handle);
  world.StepFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenEachFrame) {
  bool flag = true;
  // Captures nothing and gets its state as parameters. Parameters are kept with the coroutine,
  // while captures would live in the lambda object and could be gone before it resumes.
  auto body = [](bool& flag, std::vector<std::string>& log) -> Routine {
    co_await WaitUntil([&] { return flag; });
    log.push_back("first");
    flag = false;
    co_await WaitUntil([&] { return flag; });
    log.push_back("second");
    co_await WaitWhile([&] { return flag; });
    log.push_back("third");
  };
  host->StartCoroutine(body(flag, log));
  // The flag was already true, so the first wait took no frame; the second one then holds the
  // routine.
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  world.StepFrames(3);
  EXPECT_EQ(log.size(), 1u);
  flag = true;
  // The second wait ends, and WaitWhile holds at once because the flag is still true.
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  flag = false;
  world.Step(0.02f);
  EXPECT_EQ(log.back(), "third");
}

TEST_F(RoutineTest, FixedAndEndOfFrameWaitsResumeAtTheirPhase) {
  class Recorder : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
  };
  auto* rec = go->AddComponent<Recorder>();
  // Must be set before the first step, since the callbacks use the pointer unchecked.
  rec->log = &log;
  world.Step(0.02f);
  log.clear();
  auto body = [](std::vector<std::string>& log) -> Routine {
    co_await WaitForFixedUpdate();
    log.push_back("after fixed");
    co_await WaitForEndOfFrame();
    log.push_back("end of frame");
  };
  // Started between frames, so it waits for the next fixed step and resumes after the behaviours'
  // FixedUpdate, not before it.
  host->StartCoroutine(body(log));
  world.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "after fixed", "Update", "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, StopAllFromInsideTheRoutineEndsItAtItsNextWait) {
  auto body = [](Host& h, std::vector<std::string>& log) -> Routine {
    log.push_back("a");
    co_await NextFrame();
    h.StopAllCoroutines();
    log.push_back("b");  // still runs: the stop takes effect at the next wait
    co_await NextFrame();
    log.push_back("c");
  };
  host->StartCoroutine(body(*host, log));
  world.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerFromInsideItsRoutineIsSafe) {
  auto body = [](GameObject* self, std::vector<std::string>& log) -> Routine {
    co_await NextFrame();
    // self dangles from here on. The routine itself lives until its next wait, so it can still use
    // its log reference.
    DestroyImmediate(self);
    log.push_back("after destroy");
    co_await NextFrame();
    log.push_back("never");
  };
  host->StartCoroutine(body(go, log));
  world.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
}

TEST_F(RoutineTest, InvokeAndRepeatingFollowScaledTimeAndCancel) {
  int once = 0, repeated = 0;
  host->Invoke(
      "once", [&] { ++once; }, 0.1f);
  host->InvokeRepeating(
      "tick", [&] { ++repeated; }, 0.0f, 0.1f);
  EXPECT_TRUE(host->IsInvoking("tick"));
  world.StepSeconds(0.5f, 0.02f);  // calls at 0, 0.1 ... 0.4 (+ 0.5 when the sum reaches it)
  EXPECT_EQ(once, 1);
  // Rounding decides whether the call due at 0.5 s falls inside this span, so both counts are
  // accepted.
  EXPECT_GE(repeated, 5);
  EXPECT_LE(repeated, 6);
  const int before = repeated;
  world.time().timeScale = 0.0f;
  // A full second with no scaled time passing must bring no call.
  world.StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(repeated, before);
  world.time().timeScale = 1.0f;
  host->SetEnabled(false);  // invokes keep running while disabled
  // Twice the interval, so at least one more call is due.
  world.StepSeconds(0.2f, 0.02f);
  EXPECT_GT(repeated, before);
  host->CancelInvoke("tick");
  EXPECT_FALSE(host->IsInvoking("tick"));
  const int cancelled = repeated;
  world.StepSeconds(0.5f, 0.02f);
  EXPECT_EQ(repeated, cancelled);
}

TEST_F(RoutineTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  // The thrower is made first and so updates first; After is reached only if the exception stays
  // within that one call.
  class Thrower : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  class After : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
  };
  LogCapture capture;
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* after = GameObject::Create("A")->AddComponent<After>();
  world.StepFrames(2);
  // One update in each of the two frames, with the exception logged each time.
  EXPECT_EQ(after->updates, 2);
  EXPECT_EQ(capture.Count("Exception in Update of : boom"), 2);
}

}  // namespace

namespace {
// Temporaries with destructors inside a co_await expression must be destroyed exactly once
// (GCC 12 destroys them twice; the project builds with clang for this reason).
TEST(RoutineTemporariesTest, CapturesOfAWaitConditionAreReleasedExactlyOnce) {
  using namespace Engine;
  World world;
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  auto shared = std::make_shared<int>(7);
  bool release = false;
  auto body = [](std::shared_ptr<int> value, bool& release) -> Routine {
    co_await WaitUntil([value, &release] { return release && *value == 7; });
    // This condition is false at once, so the wait ends without holding, and its capture must be
    // released as well.
    co_await WaitWhile([value] { return false; });
  };
  host->StartCoroutine(body(shared, release));
  EXPECT_EQ(shared.use_count(), 3);  // ours, the routine's parameter, the condition's capture
  release = true;
  world.StepFrames(2);
  // A count above 1 would mean a capture or parameter that was never released.
  EXPECT_EQ(shared.use_count(), 1);
}
}  // namespace

namespace {

Routine SwitchOffAfter(GameObject& object, float seconds, int& ends) {
  co_await WaitForSeconds(seconds);
  ++ends;
  object.SetActive(false);  // stops this very routine's owner while it runs
}

// Ended routines leave their bookkeeping for reuse: a routine that switches its own object off,
// started again and again on reactivated objects, always runs under the scheduler and never
// resumes an ended one.
TEST(RoutineReuseTest, RoutinesThatEndTheirOwnObjectRunCleanlyRoundAfterRound) {
  World world;
  LogCapture capture;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) objects.push_back(GameObject::Create("Pickup" + std::to_string(i)));
  std::vector<Host*> hosts;
  for (GameObject* o : objects) hosts.push_back(o->AddComponent<Host>());
  int ends = 0;
  int started = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // An object that is still active has a routine waiting on it, so no second one is started
      // there.
      if (objects[i]->activeSelf()) continue;
      objects[i]->SetActive(true);
      // Waits of 0.05, 0.10 and 0.15 s by index make the routines end in different frames, so
      // starts and ends mix.
      hosts[i]->StartCoroutine(SwitchOffAfter(*objects[i], 0.05f * static_cast<float>(i % 3 + 1), ends));
      ++started;
    }
    // All objects begin active and the loop above skips them, so the first round is started here.
    if (frame == 0)
      for (std::size_t i = 0; i < objects.size(); ++i) {
        hosts[i]->StartCoroutine(SwitchOffAfter(*objects[i], 0.05f, ends));
        ++started;
      }
    world.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(capture.CountContaining("Exception in a routine"), 0);
  // Even the longest wait, 0.15 s, fits about 40 times into 400 frames at 60 per second, so eight
  // objects pass this bound easily.
  EXPECT_GT(ends, 100);
  // At most one routine for each object may still be waiting when the loop stops; a larger gap
  // would mean routines that were lost.
  EXPECT_LE(started - ends, static_cast<int>(objects.size()));
}

}  // namespace
