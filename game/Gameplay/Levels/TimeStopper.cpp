/*
 * Forwards pause and resume to the timer service, limited to timers keyed by buffs. Both calls
 * share one static pointer, filled on first use.
 */
#include "game/Gameplay/Levels/TimeStopper.h"

#include <stdexcept>

#include "game/Gameplay/Buff/IBuff.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"

namespace Gameplay::Levels {

Infrastructure::Services::Timer::ITimerService& TimeStopper::TimerService() {
  // The pointer is not owned, so Reset must be called if the service is destroyed before the next
  // use.
  if (!_timerService) {
    _timerService =
        &Infrastructure::Services::ServiceContext::Require<Infrastructure::Services::Timer::ITimerService>();
  }
  return *_timerService;
}

void TimeStopper::PauseImportantTimers() {
  TimerService().PauseAllOfType<Buff::IBuff>();
}

void TimeStopper::ResumeImportantTimers() {
  TimerService().ResumeAllOfType<Buff::IBuff>();
}

}  // namespace Gameplay::Levels
