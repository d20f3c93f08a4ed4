#include "game/Infrastructure/StateMachine/States/SceneLoadingState.h"

#include "engine/Core/Log.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure::StateMachine::States {

SceneLoadingState::SceneLoadingState(IStateMachine& stateMachine, LoadingScreen* loadingScreen,
                                     std::shared_ptr<Services::ServiceContainer> serviceContainer,
                                     Gameplay::StaticData::LevelStaticData* firstLevel)
    : _stateMachine(stateMachine),
      _loadingScreen(loadingScreen),
      _serviceContainer(std::move(serviceContainer)),
      _firstLevel(firstLevel) {}

void SceneLoadingState::Enter(int sceneIndex) {
  if (!_loadingScreen) {
    Engine::Log::Error("SceneLoadingState: the loading screen is gone");
    return;
  }
  _loadingScreen->LoadSceneByIndex(sceneIndex, [this] { OnLoaded(); });
}

void SceneLoadingState::OnLoaded() {
  // The world timers and counters and the object pools join here once their services exist.
  _stateMachine.Enter<PrefabLevelLoadingState, Gameplay::StaticData::LevelStaticData*>(_firstLevel);
}

}  // namespace Infrastructure::StateMachine::States
