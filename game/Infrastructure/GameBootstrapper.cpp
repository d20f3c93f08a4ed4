/*
 * Wires the program together when the bootstrap object starts. The container is made first and
 * handed to ServiceContext, the registrator and the game are then built around it, and entering
 * BootstrapState passes control to the state machine.
 */
#include "game/Infrastructure/GameBootstrapper.h"

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/GameUI/FadeScreen.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/StateMachine/States/BootstrapState.h"

namespace Infrastructure {

// Constructor and destructor are defined here because the header only forward-declares
// ServiceRegistrator, and unique_ptr needs the complete type to delete it.
GameBootstrapper::GameBootstrapper() = default;
GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::Awake() {
  Engine::Application::SetTargetFrameRate(60);
}

void GameBootstrapper::Start() {
  _container = std::make_shared<Services::ServiceContainer>();
  Services::ServiceContext::Initialize(_container);
  _registrator = std::make_unique<Services::ServiceRegistrator>(*_container);
  std::vector<Gameplay::Shop::WorldLevel*> levels;
  // Without a current asset database the list stays empty and start-up goes on.
  if (Engine::AssetDatabase* database = Engine::AssetDatabase::Current())
    levels = database->LoadAllFolder<Gameplay::Shop::WorldLevel>(worldLevels);
  // The registrator is passed by reference. The header declares _game after _registrator, so the
  // game is destroyed first; keep that order.
  _game = std::make_unique<Game>(loadingScreen.Get(), levelFadeScreen.Get(), *_registrator, _container,
                                 firstLevel.Get(), static_cast<ICoroutineRunner*>(this), std::move(levels));
  _game->StateMachine->Enter<StateMachine::States::BootstrapState>();
  Engine::DontDestroyOnLoad(gameObject());
}

void GameBootstrapper::Reflect(Engine::TypeBuilder<GameBootstrapper>& t) {
  t.Base<Engine::Behaviour>()
      .Field("loadingScreen", &GameBootstrapper::loadingScreen)
      .Field("levelFadeScreen", &GameBootstrapper::levelFadeScreen)
      .Field("firstLevel", &GameBootstrapper::firstLevel)
      .Field("worldLevels", &GameBootstrapper::worldLevels);
}

}  // namespace Infrastructure

ENGINE_REGISTER_TYPE(Infrastructure::GameBootstrapper, "GameBootstrapper")
