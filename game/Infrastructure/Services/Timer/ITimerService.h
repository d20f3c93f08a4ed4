#pragma once
// Countdown timers in scaled seconds, keyed by a type. Every operation exists with the key as a
// template argument (`StartTimer<Rampage>(...)`) and with the key as a run-time `KeyType`
// (`StartTimer(KeyType::Of<Rampage>(), ...)`). Single-key operations use the exact key; the
// "...AllOfType" operations reach the type and every key type derived from it.
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Infrastructure/Services/IService.h"
#include "game/Infrastructure/Services/Timer/KeyType.h"
#include "game/Infrastructure/Services/Timer/TimerData.h"

namespace Infrastructure::Services::Timer {

class ITimerService : public virtual IService {
public:
  // Stops the key's countdown if one runs, replaces its data (remaining = maximum = duration, the
  // given event) and starts a new countdown. Only the new event is raised.
  virtual void StartTimer(const KeyType& timerType, float maxTimerDuration, TimerEvent endEvent) = 0;
  // Adds to both the remaining and the maximum time without starting a countdown. The key must
  // have a timer (check IsTimerRunning first): otherwise throws std::out_of_range.
  virtual void AddTimer(const KeyType& timerType, float timeIncrease) = 0;
  // If the key has a timer: a new countdown from its maximum time with its stored event.
  virtual void RestartTimer(const KeyType& timerType) = 0;
  // Stops the key's countdown; the remaining time stays.
  virtual void PauseTimer(const KeyType& timerType) = 0;
  // If the key has a timer and no countdown: a new countdown from the remaining time.
  virtual void ResumeTimer(const KeyType& timerType) = 0;

  virtual void PauseAllOfType(const KeyType& type) = 0;
  virtual void ResumeAllOfType(const KeyType& type) = 0;
  // Stops every matching countdown. Only a timer keyed by exactly `type` loses its remaining time;
  // derived keys are merely paused, so a later ResumeAllOfType continues them.
  virtual void StopAllOfType(const KeyType& type) = 0;

  // 0 for a key without a timer.
  [[nodiscard]] virtual float GetRemainingTime(const KeyType& type) const = 0;
  // The key has a timer with more than 0.0001 s left (a paused timer with time left counts).
  [[nodiscard]] virtual bool IsTimerRunning(const KeyType& type) const = 0;
  [[nodiscard]] virtual bool IsTimerExists(const KeyType& type) const = 0;
  // 0 for a key without a timer.
  [[nodiscard]] virtual float GetMaximumTime(const KeyType& type) const = 0;

  // Rebuilds a timer that keeps running while the game is closed: the time since the building's
  // stored wall-clock start is taken off `totalTime`. What is left starts the timer (and becomes
  // its maximum); nothing left raises `endEvent` at once.
  virtual void ResumePermanentTimer(Common::ConstantsAndEnums::Enums::BuildingType buildingType,
                                    const KeyType& timerType, float totalTime, TimerEvent endEvent) = 0;

  template <class T>
  void StartTimer(float maxTimerDuration, TimerEvent endEvent) {
    StartTimer(KeyType::Of<T>(), maxTimerDuration, std::move(endEvent));
  }
  template <class T>
  void AddTimer(float timeIncrease) {
    AddTimer(KeyType::Of<T>(), timeIncrease);
  }
  template <class T>
  void RestartTimer() {
    RestartTimer(KeyType::Of<T>());
  }
  template <class T>
  void PauseTimer() {
    PauseTimer(KeyType::Of<T>());
  }
  template <class T>
  void ResumeTimer() {
    ResumeTimer(KeyType::Of<T>());
  }
  template <class T>
  void PauseAllOfType() {
    PauseAllOfType(KeyType::Of<T>());
  }
  template <class T>
  void ResumeAllOfType() {
    ResumeAllOfType(KeyType::Of<T>());
  }
  template <class T>
  void StopAllOfType() {
    StopAllOfType(KeyType::Of<T>());
  }
  template <class T>
  [[nodiscard]] float GetRemainingTime() const {
    return GetRemainingTime(KeyType::Of<T>());
  }
  template <class T>
  [[nodiscard]] bool IsTimerRunning() const {
    return IsTimerRunning(KeyType::Of<T>());
  }
  template <class T>
  [[nodiscard]] bool IsTimerExists() const {
    return IsTimerExists(KeyType::Of<T>());
  }
  template <class T>
  [[nodiscard]] float GetMaximumTime() const {
    return GetMaximumTime(KeyType::Of<T>());
  }
  template <class T>
  void ResumePermanentTimer(Common::ConstantsAndEnums::Enums::BuildingType buildingType, float totalTime,
                            TimerEvent endEvent) {
    ResumePermanentTimer(buildingType, KeyType::Of<T>(), totalTime, std::move(endEvent));
  }
};

}  // namespace Infrastructure::Services::Timer
