/*
 * Fills the game's state machine with its states and wires each one to the loading screens and
 * services it needs. The states share one service container, which the first of them populates
 * while it is being built. Nothing is entered here, so the flow starts only when a caller enters a
 * state.
 */
#include "game/Infrastructure/StateMachine/GameStateMachine.h"

#include "game/Infrastructure/StateMachine/States/BootstrapState.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "game/Infrastructure/StateMachine/States/SceneLoadingState.h"

namespace Infrastructure::StateMachine {

GameStateMachine::GameStateMachine(LoadingScreen* loadingScreen, GameUI::FadeScreen* levelFadeScreen,
                                   Services::ServiceRegistrator& serviceRegistrator,
                                   std::shared_ptr<Services::ServiceContainer> serviceContainer,
                                   Gameplay::StaticData::LevelStaticData* firstLevel, ICoroutineRunner* coroutineRunner,
                                   std::vector<Gameplay::Shop::WorldLevel*> worldLevels) {
  // Built first because its constructor registers the services, so the states created below
  // receive a container that is already filled.
  AddState(std::make_unique<States::BootstrapState>(*this, loadingScreen, serviceRegistrator, serviceContainer,
                                                    coroutineRunner, std::move(worldLevels)));
  AddState(std::make_unique<States::SceneLoadingState>(*this, loadingScreen, serviceContainer, firstLevel));
  AddState(std::make_unique<States::PrefabLevelLoadingState>(*this, levelFadeScreen, serviceContainer));
  AddState(std::make_unique<States::GameLoopState>(*this, serviceContainer));
}

}  // namespace Infrastructure::StateMachine
