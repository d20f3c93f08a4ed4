/*
 * Checks timers that go on while the game is closed, from the tick arithmetic up to the resumed
 * countdown. The start moment is saved for each building in ticks of 100 nanoseconds. On resuming,
 * the service takes the whole seconds elapsed on the wall clock from the full duration and counts
 * down the rest, or raises the end event at once when nothing is left. Store, save service and
 * clock belong to the fixture and carry over between sessions, while each session builds a new
 * world and timer service.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Infrastructure/PlayerProgress/PermanentTimer.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/LocalWallClock.h"
#include "game/Infrastructure/Services/Timer/ManualWallClock.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "game/Infrastructure/Services/Timer/WallClockTicks.h"
#include "tests/game/Infrastructure/Services/Timer/TimerTestSupport.h"

namespace {
using namespace TimerTests;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Infrastructure::PlayerProgress::ILoadSaveSerice;
using Infrastructure::PlayerProgress::PermanentTimer;
using Infrastructure::PlayerProgress::SaveLoadService;
using Infrastructure::Services::Timer::KeyType;
using Infrastructure::Services::Timer::LocalWallClock;
using Infrastructure::Services::Timer::ManualWallClock;
using Infrastructure::Services::Timer::TimerService;
namespace Ticks = Infrastructure::Services::Timer::WallClockTicks;

// ---------------------------------------------------------------- ticks

struct DateCase {
  int year;
  unsigned month, day, hour, minute, second;
  // The part below one second, from 0 to 9,999,999 ticks.
  std::uint64_t extraTicks;
  std::uint64_t expected;
};

class WallClockTicksTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(WallClockTicksTest, MatchesKnownDates) {
  const DateCase& c = GetParam();
  EXPECT_EQ(Ticks::FromDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.extraTicks), c.expected)
      << c.year << "-" << c.month << "-" << c.day;
}

// The time-of-day row can be checked by hand: 12:34:56 is 45,296 seconds or 452,960,000,000 ticks,
// which with the 7 extra ticks is added to the midnight value in the row above it.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, WallClockTicksTest,
    ::testing::Values(DateCase{1, 1, 1, 0, 0, 0, 0, 0ull},                            // the first tick
                      DateCase{1, 1, 2, 0, 0, 0, 0, 864'000'000'000ull},              // one day
                      DateCase{1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000ull},   // the Unix epoch
                      DateCase{2000, 2, 29, 0, 0, 0, 0, 630'873'792'000'000'000ull},  // leap day
                      DateCase{2000, 3, 1, 0, 0, 0, 0, 630'874'656'000'000'000ull},   // 2000 is a leap year
                      DateCase{1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000ull},   // 1900 is not
                      DateCase{2001, 1, 1, 0, 0, 0, 0, 631'139'040'000'000'000ull},
                      DateCase{2001, 1, 1, 12, 34, 56, 7, 631'139'492'960'000'007ull},                // time of day
                      DateCase{9999, 12, 31, 23, 59, 59, 9'999'999, 3'155'378'975'999'999'999ull}));  // the last

TEST(WallClockTicksTest, ElapsedSecondsDropTheFractionAndWrapForAStartInTheFuture) {
  const std::uint64_t start = Ticks::FromDateTime(2024, 3, 10, 8, 0, 0);
  EXPECT_EQ(Ticks::ElapsedWholeSeconds(start, start), 0u);
  // One tick short of a second still counts as 0 seconds, and one tick short of two seconds counts
  // as 1.
  EXPECT_EQ(Ticks::ElapsedWholeSeconds(start, start + 9'999'999), 0u);
  EXPECT_EQ(Ticks::ElapsedWholeSeconds(start, start + 19'999'999), 1u);
  EXPECT_EQ(Ticks::ElapsedWholeSeconds(start, Ticks::FromDateTime(2024, 3, 11, 8, 0, 0)), 86'400u);
  // The start lies one tick after the present, so the unsigned difference wraps to UINT64_MAX. The
  // result is a huge elapsed time, which makes a timer with a start in the future count as over.
  EXPECT_EQ(Ticks::ElapsedWholeSeconds(start + 1, start), UINT64_MAX / Ticks::TicksPerSecond);
}

// The zone of the machine is not known here, so the test checks that local time differs from UTC
// by a whole number of quarter hours, within a tolerance of one second.
TEST(LocalWallClockTest, ReadsTheSystemClockShiftedByAWholeTimeZoneOffset) {
  // UTC in the same ticks, from the system clock directly.
  auto utcTicks = [] {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970, so the ticks of that date are added. One microsecond is
    // ten ticks.
    return Ticks::FromDateTime(1970, 1, 1) +
           static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()) * 10u;
  };
  const std::uint64_t before = utcTicks();
  // Read between two UTC readings and compared with their midpoint, which keeps the error to about
  // half the time that passed between them. The values are signed because zones west of UTC give a
  // negative offset.
  const std::int64_t local = static_cast<std::int64_t>(LocalWallClock().NowTicks());
  const std::uint64_t after = utcTicks();
  const std::int64_t offset = local - static_cast<std::int64_t>((before + after) / 2);
  constexpr std::int64_t quarterHour = 15ll * 60 * 10'000'000;
  EXPECT_LE(std::llabs(offset), 14ll * 4 * quarterHour);  // no zone is further than 14 hours away
  // Integer division cuts toward zero, so half a quarter hour is added with the sign of the offset
  // to round to the nearest one. Without it, a reading slightly under 23 quarter hours would give
  // 22 and fail the check below.
  const std::int64_t zones = (offset + (offset >= 0 ? quarterHour / 2 : -quarterHour / 2)) / quarterHour;
  EXPECT_LT(std::llabs(offset - zones * quarterHour), 10'000'000ll) << "offset " << offset << " ticks";
}

// ---------------------------------------------------------------- resuming

class PermanentTimerResumeTest : public ::testing::Test {
protected:
  // The body runs after the members are built, so the store exists when its address is handed
  // over.
  PermanentTimerResumeTest() { Engine::Prefs::SetStore(&store); }
  // The body runs before the members are destroyed, so Prefs lets go of the store while it still
  // exists.
  ~PermanentTimerResumeTest() override { Engine::Prefs::SetStore(nullptr); }

  // One run of the game: a world with its persistent runner and a timer service on the clock.
  struct Session {
    explicit Session(std::shared_ptr<ManualWallClock> clock, std::shared_ptr<SaveLoadService> saves)
        : timers(*w.runner, std::move(clock), std::move(saves)) {}
    // Declared before the timer service, whose constructor needs the runner. Destruction goes the
    // other way, so the service ends while its runner is still alive.
    RunnerWorld w;
    TimerService timers;
  };

  Engine::MemoryPrefsStore store;
  std::shared_ptr<SaveLoadService> saves = std::make_shared<SaveLoadService>();
  std::shared_ptr<ManualWallClock> clock =
      std::make_shared<ManualWallClock>(Ticks::FromDateTime(2024, 3, 10, 18, 30, 0));
};

TEST_F(PermanentTimerResumeTest, AFeedingCooldownKeepsRunningWhileTheGameIsClosed) {
  int ended = 0;
  {
    Session first(clock, saves);
    // The farm stores the moment it starts feeding, then starts the hour-long timer.
    PermanentTimer::SaveStartTime(BuildingType::DinoFarmTRex, clock->NowTicks(), *saves);
    first.timers.StartTimer<FeedingSlot>(3600.0f, [&] { ++ended; });
    // Playing frames does not move the manual clock, so these ten seconds are not part of the
    // elapsed time calculated later.
    first.w.Frames(40);  // ten seconds of play, then the game is closed
  }
  clock->AdvanceSeconds(1000);
  clock->SetNowTicks(clock->NowTicks() + 9'000'000);  // and 0.9 s more, which is dropped

  Session second(clock, saves);
  // A new service knows nothing of the earlier timer. Only the saved start time links the two
  // sessions.
  EXPECT_FALSE(second.timers.IsTimerExists<FeedingSlot>());
  second.timers.ResumePermanentTimer<FeedingSlot>(BuildingType::DinoFarmTRex, 3600.0f, [&] { ++ended; });
  // 1000.9 seconds have passed and count as 1000, so 3600 - 1000 = 2600 remain. No frame has run
  // in this world yet, so the first step takes nothing off.
  EXPECT_FLOAT_EQ(second.timers.GetRemainingTime<FeedingSlot>(), 2600.0f);
  EXPECT_FLOAT_EQ(second.timers.GetMaximumTime<FeedingSlot>(), 2600.0f);  // what is left, not the total
  EXPECT_TRUE(second.timers.HasCountdown(KeyType::Of<FeedingSlot>()));
  second.w.Frames(4);
  EXPECT_FLOAT_EQ(second.timers.GetRemainingTime<FeedingSlot>(), 2599.0f);
  EXPECT_EQ(ended, 0);
}

TEST_F(PermanentTimerResumeTest, EachFarmReadsItsOwnStartTime) {
  const std::uint64_t now = clock->NowTicks();
  PermanentTimer::SaveStartTime(BuildingType::DinoFarmTriceratops, now - 100 * Ticks::TicksPerSecond, *saves);
  PermanentTimer::SaveStartTime(BuildingType::DinoFarmX, now - 300 * Ticks::TicksPerSecond, *saves);
  Session session(clock, saves);
  // Both farms share the timer key, so the building alone selects the start time: 500 - 300 = 200.
  // Reading the other farm's start would give 400.
  session.timers.ResumePermanentTimer(BuildingType::DinoFarmX, KeyType::Of<FeedingSlot>(), 500.0f, {});
  EXPECT_FLOAT_EQ(session.timers.GetRemainingTime<FeedingSlot>(), 200.0f);
}

struct OverCase {
  const char* name;
  // A negative value puts the start after the present.
  std::optional<std::int64_t> startSecondsBeforeNow;  // empty: never stored (a new game)
};

class PermanentTimerOverTest : public PermanentTimerResumeTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(PermanentTimerOverTest, RaisesTheEndEventAtOnceWithoutATimer) {
  const OverCase& c = GetParam();
  if (c.startSecondsBeforeNow) {
    // For -60 the cast wraps, and so do the product and the subtraction below. Unsigned arithmetic
    // is modulo 2^64, so the saved start is still exactly 60 seconds after the present.
    const auto shift = static_cast<std::uint64_t>(*c.startSecondsBeforeNow) * Ticks::TicksPerSecond;
    PermanentTimer::SaveStartTime(BuildingType::DinoFarmPteranodon, clock->NowTicks() - shift, *saves);
  }
  Session session(clock, saves);
  int ended = 0;
  session.timers.ResumePermanentTimer<FeedingSlot>(BuildingType::DinoFarmPteranodon, 600.0f, [&] { ++ended; });
  // No frame has run, so the event was raised inside the resume call itself.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(session.timers.IsTimerExists<FeedingSlot>());
  // And an empty event is simply not raised.
  session.timers.ResumePermanentTimer<FeedingSlot>(BuildingType::DinoFarmPteranodon, 600.0f, {});
  EXPECT_FALSE(session.timers.IsTimerExists<FeedingSlot>());
}

INSTANTIATE_TEST_SUITE_P(Cases, PermanentTimerOverTest,
                         ::testing::Values(OverCase{"NewGame", std::nullopt},  // start 0: ages ago
                                           OverCase{"ExactlyOver", 600},       // nothing left is not > 0
                                           OverCase{"LongOver", 86'400},
                                           OverCase{"StartInTheFuture", -60}),  // the clock was set back
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermanentTimerResumeTest, WithoutAGivenLoadServiceTheRunningGamesServiceIsUsed) {
  PermanentTimer::SaveStartTime(BuildingType::DinoFarmTRex, clock->NowTicks() - 50 * Ticks::TicksPerSecond, *saves);
  // The context is global to the process, so it is cleared before this test installs its own
  // container and again at the end, so that later tests do not find these saves.
  Infrastructure::Services::ServiceContext::Reset();
  auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
  Infrastructure::Services::ServiceRegistrator(*container).RegisterSingle<ILoadSaveSerice>(saves);
  Infrastructure::Services::ServiceContext::Initialize(container);

  RunnerWorld w;
  // No load service is passed here, so the start time has to come from the one registered in the
  // context: 80 - 50 = 30 seconds remain.
  TimerService timers(*w.runner, clock);
  timers.ResumePermanentTimer<FeedingSlot>(BuildingType::DinoFarmTRex, 80.0f, {});
  EXPECT_FLOAT_EQ(timers.GetRemainingTime<FeedingSlot>(), 30.0f);
  Infrastructure::Services::ServiceContext::Reset();
}

}  // namespace
