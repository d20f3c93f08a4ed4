#include "game/Infrastructure/StateMachine/States/GameLoopState.h"

#include "game/Gameplay/Levels/Level.h"

namespace Infrastructure::StateMachine::States {

GameLoopState::GameLoopState(IStateMachine& gameStateMachine, std::shared_ptr<Services::ServiceContainer> serviceContainer)
    : _gameStateMachine(gameStateMachine), _serviceContainer(std::move(serviceContainer)) {}

void GameLoopState::Enter(Gameplay::Levels::Level* level) {
  // Buff timers paused during loading resume here once the timer service exists.
  if (level) level->LevelLoaded();
}

}  // namespace Infrastructure::StateMachine::States
