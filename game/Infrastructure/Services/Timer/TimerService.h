#pragma once
// The game's timers. Each countdown is a routine on the persistent coroutine runner (the
// bootstrap object), so timers survive level changes; it subtracts the scaled frame time, so
// every timer stands still while the time scale is 0. A key with data but no countdown is
// paused. Main thread only.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/Services/Timer/IWallClock.h"

namespace Engine {
struct ObjectControl;
}
namespace Infrastructure {
class ICoroutineRunner;
}
namespace Infrastructure::PlayerProgress {
class ILoadSaveSerice;
}

namespace Infrastructure::Services::Timer {

class TimerService final : public ITimerService {
public:
  // Below this many seconds left a timer counts as run out.
  static constexpr float Epsilon = 0.0001f;

  // `coroutineRunner` must outlive the service or be an engine object (a destroyed runner is
  // then detected and left alone). `wallClock` defaults to the local wall clock. `loadService`
  // reads the stored permanent-timer start times; when empty, the running game's
  // ILoadSaveSerice is fetched from the service context on each ResumePermanentTimer.
  explicit TimerService(ICoroutineRunner& coroutineRunner, std::shared_ptr<const IWallClock> wallClock = nullptr,
                        std::shared_ptr<PlayerProgress::ILoadSaveSerice> loadService = nullptr);
  ~TimerService() override;
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

  // The generic forms of the interface, hidden otherwise by the overrides below.
  using ITimerService::AddTimer;
  using ITimerService::GetMaximumTime;
  using ITimerService::GetRemainingTime;
  using ITimerService::IsTimerExists;
  using ITimerService::IsTimerRunning;
  using ITimerService::PauseAllOfType;
  using ITimerService::PauseTimer;
  using ITimerService::RestartTimer;
  using ITimerService::ResumeAllOfType;
  using ITimerService::ResumePermanentTimer;
  using ITimerService::ResumeTimer;
  using ITimerService::StartTimer;
  using ITimerService::StopAllOfType;

  void StartTimer(const KeyType& timerType, float maxTimerDuration, TimerEvent endEvent) override;
  void AddTimer(const KeyType& timerType, float timeIncrease) override;
  void RestartTimer(const KeyType& timerType) override;
  void PauseTimer(const KeyType& timerType) override;
  void ResumeTimer(const KeyType& timerType) override;

  void PauseAllOfType(const KeyType& type) override;
  void ResumeAllOfType(const KeyType& type) override;
  void StopAllOfType(const KeyType& type) override;

  [[nodiscard]] float GetRemainingTime(const KeyType& type) const override;
  [[nodiscard]] bool IsTimerRunning(const KeyType& type) const override;
  [[nodiscard]] bool IsTimerExists(const KeyType& type) const override;
  [[nodiscard]] float GetMaximumTime(const KeyType& type) const override;

  void ResumePermanentTimer(Common::ConstantsAndEnums::Enums::BuildingType buildingType, const KeyType& timerType,
                            float totalTime, TimerEvent endEvent) override;

  // Whether the key's countdown runs now (false while paused); for tests and tools.
  [[nodiscard]] bool HasCountdown(const KeyType& type) const { return _timerCoroutines.contains(type.Id()); }
  [[nodiscard]] const IWallClock& wallClock() const noexcept { return *_wallClock; }
  // Whether the behaviour that runs the countdowns still exists (it does not while the game shuts
  // down).
  [[nodiscard]] bool RunnerAlive() const noexcept;

private:
  struct Countdown {
    Engine::RoutineHandle handle;  // empty while the routine is being started
    std::uint64_t serial = 0;      // tells a countdown's own entry from a newer one
  };

  Engine::Routine CountdownRoutine(const KeyType& key, float duration, TimerEvent endEvent, std::uint64_t serial);
  void StartCountdown(const KeyType& key, float duration, TimerEvent endEvent);
  void StopCountdown(const KeyType& key);
  // Keys matching `type` (same or derived), in the order they were first started.
  [[nodiscard]] std::vector<const KeyType*> MatchingKeys(const KeyType& type) const;
  [[nodiscard]] const TimerData* Find(const KeyType& type) const;

  std::unordered_map<std::type_index, TimerData> _timers;
  std::vector<const KeyType*> _timerKeys;  // every key of _timers, first start first
  std::unordered_map<std::type_index, Countdown> _timerCoroutines;
  ICoroutineRunner& _coroutineRunner;
  std::shared_ptr<Engine::ObjectControl> _runnerControl;  // set when the runner is an engine object
  std::shared_ptr<const IWallClock> _wallClock;
  std::shared_ptr<PlayerProgress::ILoadSaveSerice> _loadService;
  std::uint64_t _nextSerial = 0;
};

}  // namespace Infrastructure::Services::Timer
