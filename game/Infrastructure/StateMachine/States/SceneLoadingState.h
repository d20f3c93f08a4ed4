/*
 * Declares the state that takes a scene index as payload and keeps what is needed to go on to the
 * first level. The work continues in OnLoaded after the scene has loaded, so an instance must live
 * at least that long.
 */
#pragma once
#include <memory>

#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Gameplay::StaticData {
class LevelStaticData;
}

namespace Infrastructure {
class LoadingScreen;
namespace Services {
class ServiceContainer;
}
}  // namespace Infrastructure

namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure::StateMachine::States {

// Loads the main scene behind the loading screen, then enters level loading with the first level.
class SceneLoadingState final : public IPayloadedState<int> {
public:
  SceneLoadingState(IStateMachine& stateMachine, LoadingScreen* loadingScreen,
                    std::shared_ptr<Services::ServiceContainer> serviceContainer,
                    Gameplay::StaticData::LevelStaticData* firstLevel);

  void Enter(int sceneIndex) override;
  void Exit() override {}

private:
  void OnLoaded();
  void StartWorldTimers();

  IStateMachine& _stateMachine;
  // Enter tests this first, as the screen may be destroyed while the state remains.
  Engine::Ref<LoadingScreen> _loadingScreen;
  std::shared_ptr<Services::ServiceContainer> _serviceContainer;
  // Fixed at construction and not owned; it must still be valid when OnLoaded passes it on.
  Gameplay::StaticData::LevelStaticData* _firstLevel;
};

}  // namespace Infrastructure::StateMachine::States
