#pragma once
// Turns a level's static data into a running level inside the main scene: tears the previous
// level down, builds the new one under a fresh root, and hands it to the loop state three frames
// after it is activated.
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Camera;
}
namespace Gameplay::Levels {
class Level;
}
namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace GameUI {
class FadeScreen;
}
namespace Infrastructure::Services {
class ServiceContainer;
}
namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure::StateMachine::States {

class PrefabLevelLoadingState final : public IPayloadedState<Gameplay::StaticData::LevelStaticData*> {
public:
  static constexpr const char* LevelRootObjectName = "Level Root";

  PrefabLevelLoadingState(IStateMachine& stateMachine, GameUI::FadeScreen* levelFadeScreen,
                          std::shared_ptr<Services::ServiceContainer> serviceContainer);

  void Enter(Gameplay::StaticData::LevelStaticData* levelStaticData) override;
  void Exit() override;

  // The level most recently created; empty before the first load.
  [[nodiscard]] static Gameplay::Levels::Level* CurrentLevel() { return _currentLevel.Get(); }
  // The current level's main camera; empty before the first load.
  [[nodiscard]] static Engine::Camera* MainCamera() { return _mainCamera.Get(); }
  [[nodiscard]] bool IsLoading() const noexcept { return _loading; }

private:
  void CreateLevelObjectsAndFinishLoad();
  void SetInput(bool enabled);

  IStateMachine& _stateMachine;
  Engine::Ref<GameUI::FadeScreen> _levelFadeScreen;
  std::shared_ptr<Services::ServiceContainer> _serviceContainer;
  Engine::Ref<Engine::GameObject> _levelRoot;
  Engine::Ref<Engine::GameObject> _levelObject;
  Gameplay::StaticData::LevelStaticData* _levelStaticData = nullptr;
  bool _loading = false;
  static inline Engine::Ref<Gameplay::Levels::Level> _currentLevel;
  static inline Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Infrastructure::StateMachine::States
