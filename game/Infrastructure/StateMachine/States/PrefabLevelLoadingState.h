#pragma once
// Turns a level's static data into a running level inside the main scene: tears the previous
// level down, builds the new one under a fresh root, decides the interstitial, records the first
// tutorial transitions, runs the generator for generated levels, creates the level's interface,
// cameras, player, enemies and occasional visitors, and hands the level to the loop state three
// frames after it is activated.
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine
namespace Gameplay::Levels {
class Level;
}
namespace Gameplay::Levels::Generation {
class ILevelGenerator;
}
namespace Gameplay::Player {
class IInputService;
}
namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace GameUI {
class FadeScreen;
}
namespace Infrastructure::Factory {
class IGameFactory;
class IGameFactoryUI;
}  // namespace Infrastructure::Factory
namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}
namespace Infrastructure::Services {
class ServiceContainer;
}
namespace Infrastructure::Services::Timer {
class ICounterService;
class ITimerService;
}  // namespace Infrastructure::Services::Timer
namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure::StateMachine::States {

class PrefabLevelLoadingState final : public IPayloadedState<Gameplay::StaticData::LevelStaticData*> {
public:
  static constexpr const char* LevelRootObjectName = "Level Root";

  PrefabLevelLoadingState(IStateMachine& stateMachine, GameUI::FadeScreen* levelFadeScreen,
                          std::shared_ptr<Services::ServiceContainer> serviceContainer);

  // Starts a load; ignored while one is in progress. Level data that cannot load is refused with
  // an error naming it before anything of the current level is touched.
  void Enter(Gameplay::StaticData::LevelStaticData* levelStaticData) override;
  void Exit() override;

  // The level most recently created; empty before the first load.
  [[nodiscard]] static Gameplay::Levels::Level* CurrentLevel() { return _currentLevel.Get(); }
  // The current level's main camera; empty before the first load.
  [[nodiscard]] static Engine::Camera* MainCamera() { return _mainCamera.Get(); }
  [[nodiscard]] bool IsLoading() const noexcept { return _loading; }

private:
  void FetchServices();
  void RecordTutorialTransitions(const Gameplay::Levels::Level* previous, const Gameplay::Levels::Level& next);
  void CreateLevelObjectsAndFinishLoad();
  [[nodiscard]] Engine::Transform* PlayerSpawnTransform(const Gameplay::Levels::Level& level) const;
  void GenerateLevel(Gameplay::Levels::Level& level, Engine::Camera* mainCamera);
  // One spawner per enemy record of the level data, each asked to spawn (template levels).
  void SpawnEnemies(Gameplay::Levels::Level& level, Engine::Camera* mainCamera);
  [[nodiscard]] bool TrySpawnNpc(const Gameplay::Levels::Level& level, Engine::Camera* mainCamera);
  void TrySpawnLootboxes(const Gameplay::Levels::Level& level, bool npcSpawned);
  void TrySpawnMerchant(const Gameplay::Levels::Level& level);
  void SetInput(bool enabled);

  IStateMachine& _stateMachine;
  Engine::Ref<GameUI::FadeScreen> _levelFadeScreen;
  std::shared_ptr<Services::ServiceContainer> _serviceContainer;
  Engine::Ref<Engine::GameObject> _levelRoot;
  Engine::Ref<Engine::GameObject> _levelObject;
  Gameplay::Player::IInputService* _inputService = nullptr;
  Factory::IGameFactory* _gameFactory = nullptr;
  Factory::IGameFactoryUI* _gameFactoryUI = nullptr;
  PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;
  Services::Timer::ITimerService* _timerService = nullptr;
  Services::Timer::ICounterService* _counter = nullptr;
  Gameplay::Levels::Generation::ILevelGenerator* _levelGenerator = nullptr;
  Gameplay::StaticData::LevelStaticData* _levelStaticData = nullptr;
  bool _loading = false;
  static inline Engine::Ref<Gameplay::Levels::Level> _currentLevel;
  static inline Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Infrastructure::StateMachine::States
