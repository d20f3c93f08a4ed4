#pragma once
// The program's entry component in the preloader scene: builds the service container and the
// game state machine and walks it into the first level. Survives scene loads, and with it every
// routine started through it as the game's coroutine runner.
#include <memory>
#include <string>

#include "engine/Core/Behaviour.h"
#include "game/Infrastructure/Game.h"
#include "game/Infrastructure/ICoroutineRunner.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace GameUI {
class FadeScreen;
}

namespace Infrastructure {

class LoadingScreen;
namespace Services {
class ServiceContainer;
class ServiceRegistrator;
}  // namespace Services

class GameBootstrapper final : public Engine::Behaviour, public ICoroutineRunner {
public:
  GameBootstrapper();
  ~GameBootstrapper() override;

  Engine::Ref<LoadingScreen> loadingScreen;
  Engine::Ref<GameUI::FadeScreen> levelFadeScreen;
  Engine::Ref<Gameplay::StaticData::LevelStaticData> firstLevel;
  std::string worldLevels = "Assets/Resources/Data/Runtime";

  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }

  [[nodiscard]] Game* game() const noexcept { return _game.get(); }
  [[nodiscard]] Services::ServiceContainer* container() const noexcept { return _container.get(); }

  static void Reflect(Engine::TypeBuilder<GameBootstrapper>& t);

protected:
  void Awake() override;
  void Start() override;

private:
  std::shared_ptr<Services::ServiceContainer> _container;
  std::unique_ptr<Services::ServiceRegistrator> _registrator;
  std::unique_ptr<Game> _game;
};

}  // namespace Infrastructure
