#pragma once
// Stops the buff timers while the game is interrupted (level loading, the player lying dead,
// rewarded advertisements), so that buffs do not run out meanwhile. The timer service is taken
// from the service container on first use and kept.
namespace Infrastructure::Services::Timer {
class ITimerService;
}

namespace Gameplay::Levels {

class TimeStopper {
public:
  TimeStopper() = delete;

  // Pauses / resumes every timer keyed by IBuff or a type derived from it.
  static void PauseImportantTimers();
  static void ResumeImportantTimers();

  // Forgets the kept service; the next call fetches it again (a new session, tests).
  static void Reset() noexcept { _timerService = nullptr; }

private:
  [[nodiscard]] static Infrastructure::Services::Timer::ITimerService& TimerService();

  static inline Infrastructure::Services::Timer::ITimerService* _timerService = nullptr;
};

}  // namespace Gameplay::Levels
