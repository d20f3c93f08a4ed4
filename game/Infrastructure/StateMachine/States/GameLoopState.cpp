/*
 * Starts play on a loaded level: it resumes the buff timers through the container's timer service,
 * then tells the level that loading is over. The timer service must be registered before the state
 * is entered, while a null level is accepted and only skips the notification.
 */
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"

#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"

namespace Infrastructure::StateMachine::States {

GameLoopState::GameLoopState(IStateMachine& gameStateMachine,
                             std::shared_ptr<Services::ServiceContainer> serviceContainer)
    : _gameStateMachine(gameStateMachine), _serviceContainer(std::move(serviceContainer)) {}

void GameLoopState::Enter(Gameplay::Levels::Level* level) {
  // Buff timers paused while the level loaded run again; other paused timers stay paused.
  _serviceContainer->GetService<Services::Timer::ITimerService>()->ResumeAllOfType<Gameplay::Buff::IBuff>();
  if (level) level->LevelLoaded();
}

}  // namespace Infrastructure::StateMachine::States
