#pragma once
// A machine of states keyed by their type, shared by the game flow and the creature machines.
// Entering a state exits the current one first (also when it is the same state).
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "game/Infrastructure/StateMachine/IState.h"

namespace Infrastructure::StateMachine {

class IStateMachine {
public:
  virtual ~IStateMachine() = default;

  template <class TState>
  void Enter() {
    ChangeState<TState>()->Enter();
  }
  template <class TState, class TPayload>
  void Enter(TPayload payload) {
    ChangeState<TState>()->Enter(std::move(payload));
  }
  // Exits the current state, then looks the new one up, stores and returns it.
  template <class TState>
  TState* ChangeState() {
    if (_currentState) _currentState->Exit();
    TState* state = GetState<TState>();
    _currentState = state;
    return state;
  }
  // The state stored under exactly TState; an unknown type is a programming error.
  template <class TState>
  [[nodiscard]] TState* GetState() const {
    auto it = _states.find(std::type_index(typeid(TState)));
    if (it == _states.end())
      throw std::out_of_range(std::string("state not in this machine: ") + typeid(TState).name());
    return static_cast<TState*>(it->second.get());
  }

  [[nodiscard]] IExitableState* CurrentState() const noexcept { return _currentState; }
  void SetCurrentState(IExitableState* state) noexcept { _currentState = state; }
  template <class TState>
  [[nodiscard]] bool IsCurrent() const {
    return _currentState && typeid(*_currentState) == typeid(TState);
  }

protected:
  template <class TState>
  void AddState(std::unique_ptr<TState> state) {
    _states[std::type_index(typeid(TState))] = std::move(state);
  }
  std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _states;
  IExitableState* _currentState = nullptr;
};

}  // namespace Infrastructure::StateMachine
