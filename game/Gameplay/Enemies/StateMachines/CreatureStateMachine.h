#pragma once
// The state-machine pattern every creature and villager machine shares. The states are components
// on the creature's root, fetched and registered once at creation (the machine does not own
// them). Entering a state exits the current one first, also when it is the same state; the plain
// entry writes "<object> enters the <state>".
//
// A machine that misses a state it needs names the object and the state in an error and stays
// idle: it registers nothing and subscribes to nothing, so the creature stands where it is.
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Core/Behaviour.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::StateMachines {

class CreatureStateMachine : public Engine::Behaviour {
public:
  using IExitableState = Infrastructure::StateMachine::IExitableState;

  template <class TState>
  TState* ChangeState() {
    if (_currentState) _currentState->Exit();
    TState* state = GetState<TState>();
    _currentState = state;
    return state;
  }
  template <class TState>
  void Enter() {
    TState* state = ChangeState<TState>();
    LogEntry(*state);
    state->Enter();
  }
  template <class TState, class TPayload>
  void Enter(TPayload payload) {
    ChangeState<TState>()->Enter(std::move(payload));
  }
  [[nodiscard]] IExitableState* CurrentState() const noexcept { return _currentState; }
  template <class TState>
  [[nodiscard]] bool IsCurrent() const {
    return _currentState && typeid(*_currentState) == typeid(TState);
  }
  // Whether creation found every state the machine needs.
  [[nodiscard]] bool Ready() const noexcept { return _ready; }

  static void Reflect(Engine::TypeBuilder<CreatureStateMachine>& t);

protected:
  // Registers `state` under TState; a missing state is reported (see above) and returns false.
  template <class TState>
  bool Register(TState* state, const char* stateName) {
    if (!state) {
      ReportMissing(stateName);
      return false;
    }
    _states[std::type_index(typeid(TState))] = state;
    return true;
  }
  template <class TState>
  [[nodiscard]] TState* GetState() const {
    return static_cast<TState*>(_states.at(std::type_index(typeid(TState))));
  }
  void ReportMissing(const char* what);
  void SetReady(bool ready) noexcept { _ready = ready; }

private:
  void LogEntry(const Engine::Behaviour& state) const;

  std::unordered_map<std::type_index, IExitableState*> _states;
  IExitableState* _currentState = nullptr;
  bool _ready = false;
};

}  // namespace Gameplay::Enemies::StateMachines
