/*
 * Runs the countdowns as coroutines over two maps: _timers holds each key's times and event and
 * never loses an entry, while _timerCoroutines has an entry only while a key counts down.
 * Starting, restarting and resuming all go through StartCountdown, which launches
 * CountdownRoutine; the routine lowers the shared TimeRemaining frame by frame, then removes its
 * entry and raises the event. Pausing just stops the routine, so the data is left for a later
 * resume. Keys are kept by address, so a descriptor must outlive the service.
 */
#include "game/Infrastructure/Services/Timer/TimerService.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Core/Time.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/PlayerProgress/PermanentTimer.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/Timer/LocalWallClock.h"
#include "game/Infrastructure/Services/Timer/WallClockTicks.h"

namespace Infrastructure::Services::Timer {

TimerService::TimerService(ICoroutineRunner& coroutineRunner, std::shared_ptr<const IWallClock> wallClock,
                           std::shared_ptr<PlayerProgress::ILoadSaveSerice> loadService)
    : _coroutineRunner(coroutineRunner),
      _wallClock(wallClock ? std::move(wallClock) : std::make_shared<LocalWallClock>()),
      _loadService(std::move(loadService)) {
  // Holding the control block lets RunnerAlive notice a destroyed runner without touching the
  // dangling reference. For a runner that is no engine object it stays null.
  if (auto* object = dynamic_cast<Engine::Object*>(&coroutineRunner)) _runnerControl = object->Control();
}

TimerService::~TimerService() {
  // The countdowns refer to this service; none may resume after it is gone.
  for (const KeyType* key : _timerKeys) StopCountdown(*key);
}

// ---------------------------------------------------------------- single keys

void TimerService::StartTimer(const KeyType& timerType, float maxTimerDuration, TimerEvent endEvent) {
  // Must come first: an old routine left running would subtract from the same TimerData and raise
  // its own event.
  StopCountdown(timerType);
  auto [it, inserted] = _timers.try_emplace(timerType.Id());
  // Listed on first insertion only, so MatchingKeys returns a key once however often it is
  // started.
  if (inserted) _timerKeys.push_back(&timerType);
  // The event is copied here and moved below: the stored copy serves later restarts and resumes.
  it->second = TimerData{maxTimerDuration, maxTimerDuration, endEvent};
  StartCountdown(timerType, maxTimerDuration, std::move(endEvent));
}

void TimerService::AddTimer(const KeyType& timerType, float timeIncrease) {
  auto it = _timers.find(timerType.Id());
  if (it == _timers.end())
    throw std::out_of_range("AddTimer: there is no timer for " + timerType.Name() +
                            "; start it first (callers check IsTimerRunning)");
  // A running routine reads this field every frame, so the extension takes effect without a
  // restart: 3 s left of 10, plus 5, becomes 8 of 15.
  it->second.TimeRemaining += timeIncrease;
  it->second.MAXTime += timeIncrease;
}

void TimerService::RestartTimer(const KeyType& timerType) {
  auto it = _timers.find(timerType.Id());
  if (it == _timers.end()) return;
  StopCountdown(timerType);
  StartCountdown(timerType, it->second.MAXTime, it->second.EndEvent);
}

void TimerService::PauseTimer(const KeyType& timerType) {
  StopCountdown(timerType);
}

void TimerService::ResumeTimer(const KeyType& timerType) {
  auto it = _timers.find(timerType.Id());
  // A second routine for the same key would take the frame time off twice.
  if (it == _timers.end() || HasCountdown(timerType)) return;
  // A timer that has run out still has its data, so resuming it starts from 0 and raises its event
  // again.
  StartCountdown(timerType, it->second.TimeRemaining, it->second.EndEvent);
}

// ---------------------------------------------------------------- by type

void TimerService::PauseAllOfType(const KeyType& type) {
  for (const KeyType* key : MatchingKeys(type)) StopCountdown(*key);
}

void TimerService::ResumeAllOfType(const KeyType& type) {
  // A snapshot: a countdown with nothing left raises its event at once, and that handler may
  // start timers of its own.
  for (const KeyType* key : MatchingKeys(type)) ResumeTimer(*key);
}

void TimerService::StopAllOfType(const KeyType& type) {
  const std::vector<const KeyType*> keys = MatchingKeys(type);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    StopCountdown(**it);
    // Only the exact key is cleared: derived keys keep their time for a later ResumeAllOfType.
    if (**it == type) _timers.at(type.Id()).TimeRemaining = 0.0f;
  }
}

// ---------------------------------------------------------------- queries

float TimerService::GetRemainingTime(const KeyType& type) const {
  const TimerData* data = Find(type);
  return data ? data->TimeRemaining : 0.0f;
}

bool TimerService::IsTimerRunning(const KeyType& type) const {
  const TimerData* data = Find(type);
  return data && data->TimeRemaining > Epsilon;
}

bool TimerService::IsTimerExists(const KeyType& type) const {
  return Find(type) != nullptr;
}

float TimerService::GetMaximumTime(const KeyType& type) const {
  const TimerData* data = Find(type);
  return data ? data->MAXTime : 0.0f;
}

// ---------------------------------------------------------------- permanent timers

void TimerService::ResumePermanentTimer(Common::ConstantsAndEnums::Enums::BuildingType buildingType,
                                        const KeyType& timerType, float totalTime, TimerEvent endEvent) {
  PlayerProgress::ILoadSaveSerice* loadService = _loadService.get();
  if (!loadService) {
    loadService = &ServiceContext::Require<PlayerProgress::ILoadSaveSerice>();
  }
  const std::uint64_t start = PlayerProgress::PermanentTimer::LoadStartTime(buildingType, *loadService);
  const std::uint64_t elapsed = WallClockTicks::ElapsedWholeSeconds(start, _wallClock->NowTicks());
  // With a total of 100 s, 40 s elapsed starts a 60 s timer, and 150 s elapsed gives -50 and goes
  // to the event. In that second case data already held for the key stays as it was.
  const float remaining = totalTime - static_cast<float>(elapsed);
  if (remaining > 0.0f) {
    StartTimer(timerType, remaining, std::move(endEvent));
  } else if (endEvent) {
    endEvent();
  }
}

// ---------------------------------------------------------------- countdowns

Engine::Routine TimerService::CountdownRoutine(const KeyType& key, float duration, TimerEvent endEvent,
                                               std::uint64_t serial) {
  _timers.at(key.Id()).TimeRemaining = duration;
  for (;;) {
    TimerData& data = _timers.at(key.Id());
    // Time is taken off before the wait, so the end is seen one step later: 0.05 s at 0.02 s per
    // frame goes 0.03, 0.01, -0.01, and the fourth step ends it.
    if (data.TimeRemaining > Epsilon) {
      data.TimeRemaining -= Engine::Time::deltaTime();
      co_await Engine::NextFrame();
      continue;
    }
    // The entry goes before the event is raised, so a handler that starts this key again finds no
    // countdown to stop and does not try to stop the routine it is called from. The serial check
    // spares an entry that belongs to a newer countdown.
    if (auto it = _timerCoroutines.find(key.Id()); it != _timerCoroutines.end() && it->second.serial == serial)
      _timerCoroutines.erase(it);
    // Clears the overshoot below zero. Done after the event, it would wipe the time of a timer the
    // handler had just started.
    data.TimeRemaining = 0.0f;
    // The handler may start this key again; this routine touches nothing after it.
    if (endEvent) endEvent();
    co_return;
  }
}

void TimerService::StartCountdown(const KeyType& key, float duration, TimerEvent endEvent) {
  if (!RunnerAlive()) {
    Engine::Log::Error("Timer service: the coroutine runner is gone, so the timer of " + key.Name() + " stays paused");
    return;
  }
  const std::uint64_t serial = ++_nextSerial;
  // The entry exists before the routine's first step, which may already finish it (nothing left)
  // or, through the end event, start a newer countdown for the same key.
  _timerCoroutines[key.Id()] = Countdown{{}, serial};
  const Engine::RoutineHandle handle =
      _coroutineRunner.StartCoroutine(CountdownRoutine(key, duration, std::move(endEvent), serial));
  auto it = _timerCoroutines.find(key.Id());
  // No entry means the routine already ended inside StartCoroutine; another serial means its event
  // started a newer countdown, say 8 after 7, whose handle must not be overwritten.
  if (it == _timerCoroutines.end() || it->second.serial != serial) return;
  if (handle) {
    it->second.handle = handle;
  } else {
    _timerCoroutines.erase(it);  // the runner refused it (inactive object): the timer is paused
  }
}

void TimerService::StopCountdown(const KeyType& key) {
  auto it = _timerCoroutines.find(key.Id());
  if (it == _timerCoroutines.end()) return;
  // Copied because erasing the entry destroys the stored handle.
  const Engine::RoutineHandle handle = it->second.handle;
  _timerCoroutines.erase(it);
  // A runner that no longer exists took its routines with it.
  if (handle && RunnerAlive()) _coroutineRunner.StopCoroutine(handle);
}

bool TimerService::RunnerAlive() const noexcept {
  // Without a control block the runner counts as alive, which relies on it outliving the service.
  return !_runnerControl || _runnerControl->object != nullptr;
}

std::vector<const KeyType*> TimerService::MatchingKeys(const KeyType& type) const {
  std::vector<const KeyType*> keys;
  for (const KeyType* key : _timerKeys)
    if (key->IsSameOrDerivedFrom(type)) keys.push_back(key);
  return keys;
}

const TimerData* TimerService::Find(const KeyType& type) const {
  auto it = _timers.find(type.Id());
  return it == _timers.end() ? nullptr : &it->second;
}

}  // namespace Infrastructure::Services::Timer
