#pragma once
// A component that answers one or more event channels. While enabled it is registered with
// `myEvent` and every entry of `events`. A notification can be gated by `conditions`, delayed
// (by frames or scaled seconds; a notification arriving while a delay runs is dropped, not
// queued) and limited: with `limited` set and `maxCallNum` above 0 the listener counts its
// responses in `callNum` and destroys itself at the first notification past the limit. Point
// `callNum` at a store key for a count that survives a restart. Derived listeners say what a
// response is (OnRaise).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/GameEvents/DelayType.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Tutorial/BoolVariables.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

class GameEvent;

class GameEventListener : public Engine::Behaviour, public IGameEventListener {
public:
  Engine::Ref<GameEvent> myEvent;  // may be empty
  std::vector<Engine::Ref<GameEvent>> events;
  bool conditional = false;
  Gameplay::Tutorial::ProgressVariables conditions;
  bool delayed = false;
  DelayType delayType = DelayType::Frames;
  DataStructures::NumberVariables::NumericReference delay;  // frames or seconds, by delayType
  bool limited = false;
  DataStructures::NumberVariables::NumericReference maxCallNum;  // 0 or less: unlimited
  DataStructures::NumberVariables::NumericReference callNum;     // responses so far, written back

  void OnEventRaised() override;
  // True when not conditional, else the conditions.
  [[nodiscard]] bool Value() const;
  // Responds now if the conditions hold (read again) and the limit is not used up.
  void RaiseImmediate();
  // Counts a response against the limit; past it, destroys this component and answers true.
  [[nodiscard]] bool Consumed();
  [[nodiscard]] bool IsDelayRunning() const noexcept { return static_cast<bool>(_delayRoutine); }

  static void Reflect(Engine::TypeBuilder<GameEventListener>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  // The response; nothing in the base.
  virtual void OnRaise() {}

private:
  // Calls `use` with myEvent and each entry of events; warns about missing entries.
  template <class F>
  void ForEachEvent(F&& use);
  Engine::Routine DelayRoutine();

  Engine::RoutineHandle _delayRoutine;  // empty when no delay runs
};

}  // namespace Common::GameEvents
