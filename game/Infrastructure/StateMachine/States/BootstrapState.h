/*
 * Declares the state that carries what start-up needs: the state machine, the loading screen, the
 * registrator, the service container and the world levels. It takes no payload, and Exit does
 * nothing, so leaving the state undoes none of its work. The machine and the registrator are held
 * by reference and must outlive the state, while the container is shared.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Gameplay::Shop {
class WorldLevel;
}
namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}

namespace Infrastructure {
class ICoroutineRunner;
class LoadingScreen;
namespace Services {
class ServiceContainer;
class ServiceRegistrator;
}  // namespace Services
}  // namespace Infrastructure

namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure::StateMachine::States {

class BootstrapState final : public IState {
public:
  // Registers every service (in the fixed order of the game's start-up).
  BootstrapState(IStateMachine& stateMachine, LoadingScreen* loadingScreen,
                 Services::ServiceRegistrator& serviceRegistrator,
                 std::shared_ptr<Services::ServiceContainer> serviceContainer, ICoroutineRunner* coroutineRunner,
                 std::vector<Gameplay::Shop::WorldLevel*> worldLevels);

  void Enter() override;
  void Exit() override {}

private:
  void RegisterServices();
  // Writes every track's saved level into its WorldLevel's variable.
  void LoadWorldLevels();
  void OnLoaded();

  IStateMachine& _stateMachine;
  Engine::Ref<LoadingScreen> _loadingScreen;
  Services::ServiceRegistrator& _serviceRegistrator;
  std::shared_ptr<Services::ServiceContainer> _serviceContainer;
  ICoroutineRunner* _coroutineRunner;
  // Not owned here: each WorldLevel must stay alive for as long as the state may write to it.
  std::vector<Gameplay::Shop::WorldLevel*> _worldLevels;
  // Null until it is assigned, and usable only while the container lives.
  PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;  // owned by the container
  Engine::Subscription _tutorialMessages;
};

}  // namespace Infrastructure::StateMachine::States
