/*
 * Checks countdowns that are held per type key and driven by routines on a runner object. A
 * routine takes the scaled frame time off the remaining seconds and raises the stored event when
 * it finds nothing left. Starting, resuming and restarting run the first step inside the call, so
 * they take the current frame time and may raise the event before they return. Pausing ends the
 * routine but keeps both times, and calls by type also reach keys derived from the given one.
 * Expected values follow from frames of a quarter second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "tests/game/Infrastructure/Services/Timer/TimerTestSupport.h"

namespace {
using namespace TimerTests;
using Gameplay::Buff::IBuff;
using Gameplay::Buff::Rampage;
using Gameplay::Enemies::NPC::NPCController;
using Gameplay::Gathering::CorpseLootboxes::CorpseLootbox;
using Gameplay::Shop::Merchant;
using Infrastructure::Services::Timer::ICounted;
using Infrastructure::Services::Timer::ITimed;
using Infrastructure::Services::Timer::KeyType;
using Infrastructure::Services::Timer::TimerService;

class TimerServiceTest : public ::testing::Test {
protected:
  // Declared before the service so that it outlives it. The service is held by pointer because
  // some tests destroy it while the world goes on.
  RunnerWorld w;
  std::unique_ptr<TimerService> timers = std::make_unique<TimerService>(*w.runner);
};

// ---------------------------------------------------------------- counting down

TEST_F(TimerServiceTest, CountsDownInScaledTimeAndStandsStillAtTimeScaleZero) {
  // Started before the first frame, where the frame time is still 0.
  timers->StartTimer<Rampage>(2.0f, {});
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 2.0f);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 2.0f);

  w.Frames(2);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 1.5f);

  // A frame now takes 0.25 * 0.5 = 0.125 seconds, so two frames take 1.5 down to 1.25.
  w.world.time().timeScale = 0.5f;
  w.Frames(2);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 1.25f);

  w.world.time().timeScale = 0.0f;
  // At scale zero even 200 frames take nothing off. The timer still counts as running because it
  // has time left.
  w.Frames(200);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 1.25f);
  EXPECT_TRUE(timers->IsTimerRunning<Rampage>());

  w.world.time().timeScale = 1.0f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 1.0f);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 2.0f);
}

TEST_F(TimerServiceTest, NoTimerAdvancesOrEndsWhileTheTimeScaleIsZero) {
  int ended = 0;
  timers->StartTimer<Rampage>(0.5f, [&] { ++ended; });
  timers->StartTimer<CorpseLootbox>(3.0f, [&] { ++ended; });
  // One frame at normal scale would empty this timer, so it is the quickest to show unscaled time
  // getting in.
  timers->StartTimer<Merchant>(0.25f, [&] { ++ended; });
  w.world.time().timeScale = 0.0f;
  w.Frames(500);
  EXPECT_EQ(ended, 0);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.5f);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<CorpseLootbox>(), 3.0f);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Merchant>(), 0.25f);
}

TEST_F(TimerServiceTest, RaisesItsEventOnceWhenItRunsOut) {
  int ended = 0;
  timers->StartTimer<CorpseLootbox>(1.0f, [&] { ++ended; });
  // Three frames bring 1.0 down to 0.25, so the event is not due yet.
  w.Frames(3);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(timers->IsTimerRunning<CorpseLootbox>());
  w.Frames(2);  // the fourth frame empties it, the fifth sees it empty
  EXPECT_EQ(ended, 1);
  w.Frames(50);
  EXPECT_EQ(ended, 1);
  // The countdown is gone but the entry stays, with nothing left and its old maximum. That is what
  // lets a finished timer be restarted.
  EXPECT_FALSE(timers->IsTimerRunning<CorpseLootbox>());
  EXPECT_TRUE(timers->IsTimerExists<CorpseLootbox>());
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<CorpseLootbox>()));
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<CorpseLootbox>(), 0.0f);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<CorpseLootbox>(), 1.0f);
}

TEST_F(TimerServiceTest, AZeroSecondTimerEndsWhileItIsStarted) {
  int ended = 0;
  // The first step already finds nothing left, so the event comes before the call returns and
  // without any frame.
  timers->StartTimer<Merchant>(0.0f, [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<Merchant>()));
  w.Frames(5);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerServiceTest, TheFirstStepAlreadyTakesTheCurrentFrameTime) {
  w.Frames(1);  // the frame time is now one quarter second
  timers->StartTimer<Rampage>(1.0f, {});
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 1.0f - Frame);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 1.0f);
}

TEST_F(TimerServiceTest, KeysWithoutATimerReadAsEmpty) {
  EXPECT_FALSE(timers->IsTimerExists<Rampage>());
  EXPECT_FALSE(timers->IsTimerRunning<Rampage>());
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.0f);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 0.0f);
  // None of these creates a timer.
  timers->PauseTimer<Rampage>();
  timers->ResumeTimer<Rampage>();
  timers->RestartTimer<Rampage>();
  timers->StopAllOfType<Rampage>();
  timers->ResumeAllOfType<ITimed>();
  EXPECT_FALSE(timers->IsTimerExists<Rampage>());
  // No routine was left behind on the world by the calls above either.
  EXPECT_EQ(w.world.RoutineCount(), 0u);
}

TEST_F(TimerServiceTest, IsTimerRunningNeedsMoreThanATenthOfAMillisecondLeft) {
  timers->StartTimer<Rampage>(10.0f, {});
  timers->PauseTimer<Rampage>();
  // Running means that time is left, not that a routine is counting. HasCountdown answers the
  // second question.
  EXPECT_TRUE(timers->IsTimerRunning<Rampage>());  // paused with time left still counts

  timers->StartTimer<Merchant>(5.0f, {});
  // Gives an existing key with exactly 0 left and no routine, so the amounts added next are the
  // remaining time. Starting it first is needed because adding to a missing key throws.
  timers->StopAllOfType<Merchant>();  // cleared and paused
  timers->AddTimer<Merchant>(0.00009f);
  EXPECT_FALSE(timers->IsTimerRunning<Merchant>());
  // The remaining time rises from 0.00009 to 0.00011 and so crosses the limit of 0.0001.
  timers->AddTimer<Merchant>(0.00002f);
  EXPECT_TRUE(timers->IsTimerRunning<Merchant>());
  EXPECT_TRUE(timers->IsTimerExists<Merchant>());
}

// ---------------------------------------------------------------- single-key control

TEST_F(TimerServiceTest, StartingARunningKeyRestartsItAndOnlyTheNewEventIsRaised) {
  std::vector<std::string> ended;
  timers->StartTimer<NPCController>(1.0f, [&] { ended.push_back("first"); });
  // Makes the frame time a quarter second, which the second start takes off at once: 0.5 - 0.25.
  w.Frames(2);
  timers->StartTimer<NPCController>(0.5f, [&] { ended.push_back("second"); });
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<NPCController>(), 0.5f - Frame);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<NPCController>(), 0.5f);
  // Long enough for both timers to end, so a surviving first countdown would show up in the list
  // or in the routine count.
  w.Frames(20);
  EXPECT_EQ(ended, std::vector<std::string>{"second"});
  EXPECT_EQ(w.world.RoutineCount(), 0u);
}

TEST_F(TimerServiceTest, RestartRunsAgainFromTheMaximumWithTheStoredEvent) {
  int ended = 0;
  timers->StartTimer<CorpseLootbox>(1.0f, [&] { ++ended; });
  w.Frames(2);
  timers->RestartTimer<CorpseLootbox>();
  // The restart goes back to the stored maximum of 1.0 and its first step takes the current frame,
  // which leaves 0.75.
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<CorpseLootbox>(), 1.0f - Frame);
  w.Frames(10);
  EXPECT_EQ(ended, 1);
  // Restarting a timer that ran out runs it once more.
  timers->RestartTimer<CorpseLootbox>();
  EXPECT_TRUE(timers->IsTimerRunning<CorpseLootbox>());
  w.Frames(10);
  EXPECT_EQ(ended, 2);
}

TEST_F(TimerServiceTest, PauseKeepsTheRemainingTimeAndResumeContinuesFromIt) {
  int ended = 0;
  timers->StartTimer<Rampage>(1.0f, [&] { ++ended; });
  w.Frames(2);
  timers->PauseTimer<Rampage>();
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<Rampage>()));
  w.Frames(40);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.5f);
  EXPECT_TRUE(timers->IsTimerRunning<Rampage>());
  EXPECT_EQ(ended, 0);

  timers->ResumeTimer<Rampage>();
  timers->ResumeTimer<Rampage>();  // already counting: no second countdown
  // The first resume takes 0.5 down to 0.25. A second step from the repeated call would have left
  // 0.
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.25f);
  w.Frames(1);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.0f);
  // The timer is empty but its routine lives for one more frame, in which it sees this and raises
  // the event.
  EXPECT_EQ(w.world.RoutineCount(), 1u);
  w.Frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 1.0f);
}

TEST_F(TimerServiceTest, AddTimerRaisesBothTimesAndStartsNothing) {
  timers->StartTimer<Merchant>(30.0f, {});
  w.Frames(80);  // 20 seconds
  ASSERT_FLOAT_EQ(timers->GetRemainingTime<Merchant>(), 10.0f);
  timers->AddTimer<Merchant>(5.0f);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Merchant>(), 15.0f);
  // The maximum grows by the same amount as the remaining time, 30 + 5, so the time already used
  // stays 20 seconds.
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Merchant>(), 35.0f);

  timers->PauseTimer<Merchant>();
  // Adding to a paused timer gives 15 + 1 = 16 and must not wake it, so the four frames that
  // follow take nothing.
  timers->AddTimer<Merchant>(1.0f);
  w.Frames(4);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Merchant>(), 16.0f);
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<Merchant>()));
}

TEST_F(TimerServiceTest, AddTimerOnAKeyWithoutATimerIsAProgrammingError) {
  // Pausing or resuming a missing key does nothing, but adding time to one throws, and the failed
  // call must not leave an entry behind.
  EXPECT_THROW(timers->AddTimer<Rampage>(5.0f), std::out_of_range);
  EXPECT_FALSE(timers->IsTimerExists<Rampage>());
}

TEST_F(TimerServiceTest, TheRunTimeKeyFormAddressesTheSameTimerAsTheTemplateForm) {
  const KeyType& merchant = KeyType::Of<Merchant>();
  timers->StartTimer(merchant, 2.0f, {});
  EXPECT_TRUE(timers->IsTimerExists<Merchant>());
  timers->PauseTimer<Merchant>();
  EXPECT_FALSE(timers->HasCountdown(merchant));
  timers->ResumeTimer(merchant);
  EXPECT_TRUE(timers->HasCountdown(merchant));
  EXPECT_FLOAT_EQ(timers->GetMaximumTime(merchant), timers->GetMaximumTime<Merchant>());
}

TEST_F(TimerServiceTest, AnEndEventThatStartsItsOwnKeyAgainLeavesAControllableTimer) {
  // The spawned object restarts its cooldown when the old one ends.
  int ended = 0;
  // The lambda passes itself on through this variable, which it holds by reference, so the
  // variable has to live as long as the timer can end.
  std::function<void()> again = [&] {
    ++ended;
    timers->StartTimer<CorpseLootbox>(1.0f, again);
  };
  timers->StartTimer<CorpseLootbox>(0.5f, again);
  // Two frames empty the half second, and the third raises the event, which starts the next
  // countdown from within the routine that is ending.
  w.Frames(3);
  ASSERT_EQ(ended, 1);
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<CorpseLootbox>()));
  // The pause has to find the new routine. If the ending routine cleared the key's entry after its
  // event, the new countdown could no longer be stopped and would run on.
  timers->PauseTimer<CorpseLootbox>();
  const float left = timers->GetRemainingTime<CorpseLootbox>();
  w.Frames(20);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<CorpseLootbox>(), left);
  EXPECT_EQ(w.world.RoutineCount(), 0u);
}

TEST_F(TimerServiceTest, AZeroSecondTimerWhoseEventRestartsItKeepsTheNewCountdown) {
  // Here the event runs inside the outer start call. When that call finishes, it must not replace
  // the inner countdown with its own, which is already over.
  timers->StartTimer<Merchant>(0.0f, [&] { timers->StartTimer<Merchant>(2.0f, {}); });
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<Merchant>()));
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Merchant>(), 2.0f);
  // No frame has run so far, so the inner start took nothing off and the full 2 seconds are kept
  // by the pause.
  timers->PauseTimer<Merchant>();
  w.Frames(4);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Merchant>(), 2.0f);
}

// ---------------------------------------------------------------- by type

struct ByTypeCase {
  const char* name;
  const KeyType* type;
  std::set<std::string> reached;  // keys paused by PauseAllOfType(type)
};

// Adds a table parameter to the timer fixture, so each row gets its own world and service.
class TimerByTypeTest : public TimerServiceTest, public ::testing::WithParamInterface<ByTypeCase> {
protected:
  // Every started key with its name, in the order started.
  std::vector<std::pair<std::string, const KeyType*>> StartAll() {
    // NPCController is left out on purpose, so its row checks a type that no started key matches.
    // ICounted and ITimed are not started themselves either and can match only through derived
    // keys.
    std::vector<std::pair<std::string, const KeyType*>> keys = {
        {"IBuff", &KeyType::Of<IBuff>()},         {"Rampage", &KeyType::Of<Rampage>()},
        {"OtherBuff", &KeyType::Of<OtherBuff>()}, {"CorpseLootbox", &KeyType::Of<CorpseLootbox>()},
        {"Merchant", &KeyType::Of<Merchant>()},   {"FeedingSlot", &KeyType::Of<FeedingSlot>()},
    };
    for (auto& [name, key] : keys) timers->StartTimer(*key, 10.0f, {});
    return keys;
  }
};

TEST_P(TimerByTypeTest, PauseReachesTheTypeAndItsDerivedKeysAndResumeContinuesThem) {
  const ByTypeCase& c = GetParam();
  const auto keys = StartAll();
  w.Frames(4);  // every timer has 9 s left
  timers->PauseAllOfType(*c.type);
  // Checks both sides: keys in the set must have stopped, and the others must still be counting.
  for (auto& [name, key] : keys)
    EXPECT_EQ(timers->HasCountdown(*key), !c.reached.contains(name))
        << name << " after PauseAllOfType(" << c.name << ")";

  // One more second passes: paused keys hold at 9 while the others go down to 8.
  w.Frames(4);
  for (auto& [name, key] : keys)
    EXPECT_FLOAT_EQ(timers->GetRemainingTime(*key), c.reached.contains(name) ? 9.0f : 8.0f) << name;

  timers->ResumeAllOfType(*c.type);
  for (auto& [name, key] : keys) EXPECT_TRUE(timers->HasCountdown(*key)) << name;
  // For a resumed key this gives 9 - 0.25 - 1 = 7.75, and for one that was never paused 8 - 1 = 7.
  w.Frames(4);
  for (auto& [name, key] : keys)  // resuming took the current frame at once: one frame more
    EXPECT_FLOAT_EQ(timers->GetRemainingTime(*key), c.reached.contains(name) ? 7.75f : 7.0f) << name;
}

// Matching goes from derived to base: pausing IBuff stops Rampage, but pausing Rampage leaves
// IBuff and OtherBuff counting. The two empty sets show that a type without matching timers
// disturbs none of the started ones.
INSTANTIATE_TEST_SUITE_P(
    KeyMatching, TimerByTypeTest,
    ::testing::Values(ByTypeCase{"IBuff", &KeyType::Of<IBuff>(), {"IBuff", "Rampage", "OtherBuff"}},
                      ByTypeCase{"Rampage", &KeyType::Of<Rampage>(), {"Rampage"}},
                      ByTypeCase{"ITimed",
                                 &KeyType::Of<ITimed>(),
                                 {"IBuff", "Rampage", "OtherBuff", "CorpseLootbox", "Merchant", "FeedingSlot"}},
                      ByTypeCase{"ICounted", &KeyType::Of<ICounted>(), {"CorpseLootbox", "Merchant"}},
                      ByTypeCase{"NPCController", &KeyType::Of<NPCController>(), {}},
                      ByTypeCase{"Unrelated", &KeyType::Of<Unrelated>(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerServiceTest, StopAllOfTypeClearsOnlyTheExactKeyAndPausesTheDerivedOnes) {
  std::vector<std::string> ended;
  timers->StartTimer<IBuff>(4.0f, [&] { ended.push_back("IBuff"); });
  timers->StartTimer<Rampage>(4.0f, [&] { ended.push_back("Rampage"); });
  timers->StartTimer<CorpseLootbox>(4.0f, {});
  w.Frames(4);

  // The exact key loses its remaining time, while the derived Rampage is paused with its 3 seconds
  // kept. CorpseLootbox is no buff and counts on.
  timers->StopAllOfType<IBuff>();
  EXPECT_TRUE(ended.empty());  // stopping raises nothing
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<IBuff>(), 0.0f);
  EXPECT_FALSE(timers->IsTimerRunning<IBuff>());
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 3.0f);
  EXPECT_TRUE(timers->IsTimerRunning<Rampage>());
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<Rampage>()));
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<CorpseLootbox>()));

  // Two more seconds take CorpseLootbox from 3 to 1, and the paused Rampage stays at 3.
  w.Frames(8);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 3.0f);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<CorpseLootbox>(), 1.0f);

  // The next level resumes all buffs: Rampage continues; the cleared IBuff key starts from
  // nothing left and so ends at once.
  timers->ResumeAllOfType<IBuff>();
  EXPECT_EQ(ended, std::vector<std::string>{"IBuff"});
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 3.0f - Frame);
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<Rampage>()));
}

TEST_F(TimerServiceTest, StopAllOfTheExactBuffTypeClearsItWithoutRaisingItsEvent) {
  int ended = 0;
  timers->StartTimer<Rampage>(4.0f, [&] { ++ended; });
  w.Frames(2);
  // Clearing removes the remaining time without treating the timer as finished, so the event stays
  // silent. The entry and its maximum of 4 remain.
  timers->StopAllOfType<Rampage>();
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 0.0f);
  EXPECT_TRUE(timers->IsTimerExists<Rampage>());
  EXPECT_FLOAT_EQ(timers->GetMaximumTime<Rampage>(), 4.0f);
  w.Frames(30);
  EXPECT_EQ(ended, 0);
}

TEST_F(TimerServiceTest, AnEndEventRaisedDuringResumeAllMayStartNewTimers) {
  // This event adds two timers while the resume call is still working through the existing ones,
  // so that work must not be upset by new entries.
  timers->StartTimer<Rampage>(1.0f, [&] {
    timers->StartTimer<OtherBuff>(3.0f, {});
    timers->StartTimer<Merchant>(3.0f, {});
  });
  timers->StopAllOfType<Rampage>();  // nothing left: resuming ends it at once
  timers->ResumeAllOfType<ITimed>();
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<OtherBuff>()));
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<Merchant>()));
  // The timers added during the resume are matched by type like any others: OtherBuff is a buff
  // and stops, Merchant is not and goes on.
  timers->PauseAllOfType<IBuff>();
  EXPECT_FALSE(timers->HasCountdown(KeyType::Of<OtherBuff>()));
  EXPECT_TRUE(timers->HasCountdown(KeyType::Of<Merchant>()));
}

// ---------------------------------------------------------------- lifetime

TEST_F(TimerServiceTest, TimersKeepRunningAcrossASceneLoad) {
  int ended = 0;
  timers->StartTimer<Merchant>(2.0f, [&] { ++ended; });
  w.world.scenes().UnloadAll(true);  // what a single-mode load does to every other scene
  // Eight frames use up the 2 seconds and the ninth raises the event, so ten are enough if the
  // runner survived the unload.
  w.Frames(10);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerServiceTest, AGoneRunnerIsToleratedAndNewTimersStayPaused) {
  timers->StartTimer<Rampage>(2.0f, {});
  // The service was given this runner when it was built and still has to notice that it no longer
  // exists.
  Engine::DestroyImmediate(w.runner->gameObject());
  timers->PauseTimer<Rampage>();  // its routine went with the runner: nothing to stop
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Rampage>(), 2.0f);

  // Created before the start below, so that it catches the message logged by that call.
  Engine::LogCapture capture;
  int ended = 0;
  // With a runner, zero seconds would raise the event at once. Without one no step runs, so the
  // timer is stored, the message is logged and the event is not raised.
  timers->StartTimer<Merchant>(0.0f, [&] { ++ended; });
  EXPECT_EQ(capture.Count("Timer service: the coroutine runner is gone, so the timer of Gameplay::Shop::Merchant "
                          "stays paused"),
            1);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(timers->IsTimerExists<Merchant>());
  // Destroying the service must also work when there is no runner left to stop routines on.
  timers.reset();
  w.Frames(3);
}

TEST_F(TimerServiceTest, DestroyingTheServiceStopsItsCountdowns) {
  timers->StartTimer<Rampage>(2.0f, {});
  timers->StartTimer<Merchant>(2.0f, {});
  // Its routine ends here while its entry stays, so the count of 1 below belongs to Rampage alone.
  timers->PauseTimer<Merchant>();
  w.Frames(1);
  EXPECT_EQ(w.world.RoutineCount(), 1u);
  timers.reset();
  w.Frames(20);  // a countdown left behind would touch the freed service here
  EXPECT_EQ(w.world.RoutineCount(), 0u);
}

}  // namespace
