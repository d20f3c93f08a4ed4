#pragma once
#include <memory>

#include "game/Infrastructure/StateMachine/IState.h"

namespace Gameplay::Levels {
class Level;
}
namespace Infrastructure::Services {
class ServiceContainer;
}
namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure::StateMachine::States {

// Once entered, the level's components run the game; the state itself has no per-frame work.
class GameLoopState final : public IPayloadedState<Gameplay::Levels::Level*> {
public:
  GameLoopState(IStateMachine& gameStateMachine, std::shared_ptr<Services::ServiceContainer> serviceContainer);

  void Enter(Gameplay::Levels::Level* level) override;
  void Exit() override {}

private:
  IStateMachine& _gameStateMachine;
  std::shared_ptr<Services::ServiceContainer> _serviceContainer;
};

}  // namespace Infrastructure::StateMachine::States
