/*
 * Owns the game state machine: constructing a Game builds the machine from the forwarded
 * arguments, and destroying the Game destroys it.
 */
#pragma once
#include <memory>

#include "game/Infrastructure/StateMachine/GameStateMachine.h"

namespace Infrastructure {

class Game {
public:
  template <class... Args>
  explicit Game(Args&&... args)
      : StateMachine(std::make_unique<StateMachine::GameStateMachine>(std::forward<Args>(args)...)) {}

  std::unique_ptr<StateMachine::GameStateMachine> StateMachine;
};

}  // namespace Infrastructure
