#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"

namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace Gameplay::Shop {
class WorldLevel;
}
namespace GameUI {
class FadeScreen;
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

// The game's top-level flow: Bootstrap -> SceneLoading -> PrefabLevelLoading -> GameLoop.
class GameStateMachine final : public IStateMachine {
public:
  // Creates the four states; the bootstrap state's constructor registers every service, so the
  // container is complete as soon as the machine exists.
  GameStateMachine(LoadingScreen* loadingScreen, GameUI::FadeScreen* levelFadeScreen,
                   Services::ServiceRegistrator& serviceRegistrator,
                   std::shared_ptr<Services::ServiceContainer> serviceContainer,
                   Gameplay::StaticData::LevelStaticData* firstLevel, ICoroutineRunner* coroutineRunner,
                   std::vector<Gameplay::Shop::WorldLevel*> worldLevels);
};

}  // namespace Infrastructure::StateMachine
