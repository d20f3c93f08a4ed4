#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/GameUI/FadeScreen.h"
#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/Factory/IGameFactoryUI.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"

namespace Infrastructure::StateMachine::States {
namespace {
Engine::Routine EnterLoopAfterThreeFrames(IStateMachine& machine, Engine::Ref<Engine::Camera> mainCamera) {
  for (int i = 0; i < 3; ++i) co_await Engine::NextFrame();
  machine.Enter<GameLoopState, Gameplay::Levels::Level*>(PrefabLevelLoadingState::CurrentLevel());
  if (mainCamera) mainCamera->SetEnabled(true);
}

// The level's spawn transform at `index`, element 0 when the index is out of range.
Engine::Transform* SpawnTransform(const Gameplay::Levels::Level& level, int index) {
  const auto& spawns = level.spawnTransforms;
  if (spawns.empty()) return nullptr;
  const std::size_t i =
      index >= 0 && static_cast<std::size_t>(index) < spawns.size() ? static_cast<std::size_t>(index) : 0;
  return spawns[i].Get();
}
}  // namespace

PrefabLevelLoadingState::PrefabLevelLoadingState(IStateMachine& stateMachine, GameUI::FadeScreen* levelFadeScreen,
                                                 std::shared_ptr<Services::ServiceContainer> serviceContainer)
    : _stateMachine(stateMachine), _levelFadeScreen(levelFadeScreen), _serviceContainer(std::move(serviceContainer)) {}

void PrefabLevelLoadingState::Enter(Gameplay::StaticData::LevelStaticData* levelStaticData) {
  if (_loading) return;
  _loading = true;
  _levelStaticData = levelStaticData;
  // Buff timers stand still while the level loads; the loop state resumes them.
  _serviceContainer->GetService<Services::Timer::ITimerService>()->PauseAllOfType<Gameplay::Buff::IBuff>();
  SetInput(false);
  if (_levelFadeScreen) _levelFadeScreen->FadeOutInstant();

  // Destruction takes effect at the end of the frame: the previous level stays readable until then.
  if (_levelRoot) {
    _levelRoot->SetActive(false);
    Engine::Destroy(_levelRoot.Get());
    _levelRoot.Reset();
  }

  Engine::GameObject* root = Engine::GameObject::Create(LevelRootObjectName);
  _levelRoot = root;
  Gameplay::Levels::Level* levelTemplate = levelStaticData ? levelStaticData->levelPrefab.Get() : nullptr;
  if (!levelTemplate) {
    Engine::Log::Error("Level static data " + (levelStaticData ? levelStaticData->name() : std::string("(none)")) +
                       " has no level template");
    _loading = false;
    return;
  }
  auto* factory = _serviceContainer->Contains<Factory::IGameFactory>()
                      ? _serviceContainer->GetService<Factory::IGameFactory>()
                      : nullptr;
  Gameplay::Levels::Level* level = factory ? factory->CreateLevel(*levelTemplate, root->transform())
                                           : Engine::Instantiate(*levelTemplate, root->transform());
  level->gameObject()->SetActive(false);
  _levelObject = level->gameObject();
  _currentLevel = level;
  CreateLevelObjectsAndFinishLoad();
}

void PrefabLevelLoadingState::CreateLevelObjectsAndFinishLoad() {
  // Generated levels, enemy spawners, arenas and the occasional visitors join here as they are built.
  Gameplay::Levels::Level* level = _currentLevel.Get();
  if (!level || !_levelObject) return;
  Engine::Transform* root = _levelRoot ? _levelRoot->transform() : nullptr;
  auto* factory = _serviceContainer->Contains<Factory::IGameFactory>()
                      ? _serviceContainer->GetService<Factory::IGameFactory>()
                      : nullptr;
  auto* factoryUI = _serviceContainer->Contains<Factory::IGameFactoryUI>()
                        ? _serviceContainer->GetService<Factory::IGameFactoryUI>()
                        : nullptr;

  Engine::Camera* mainCamera = factory ? factory->CreateMainCamera(root) : nullptr;
  _mainCamera = mainCamera;
  if (mainCamera) mainCamera->SetEnabled(false);  // switched on once the loop state takes over

  if (factoryUI) {
    factoryUI->CreateTimerCanvas(root);
    factoryUI->CreateScreenSpaceUI(root, *level);
    factoryUI->CreateDeathCanvas(_levelFadeScreen.Get(), root);
    factoryUI->CreateLevelClearCanvas(*level, _levelFadeScreen.Get(), root);
    factoryUI->CreateLevelExitCanvas(*level, _levelFadeScreen.Get(), root);
  }

  if (factory) {
    const std::vector<Engine::VirtualCamera*> cameras = factory->CreateVirtualCameras(root, *level);
    Engine::Transform* spawn = SpawnTransform(*level, _levelStaticData->spawnPointIndex);
    if (!spawn) {
      Engine::Log::Error("Level " + level->gameObject()->name() + " has no spawn transform for the player");
    } else if (Gameplay::Player::Player* player =
                   factory->CreatePlayer(*spawn, root, *level, mainCamera, _levelStaticData->isTestStickman)) {
      for (Engine::VirtualCamera* camera : cameras) {
        camera->follow = player->cameraFollow;
        camera->lookAt = player->cameraLookAt;
      }
    }
    if (_levelStaticData->isAutoGatheringEnabled) {
      factory->CreateAutoGatheringUI(root);
      (void)factory->CreateStealthUI(root);
    }
  }

  _levelObject->SetActive(true);
  level->StartCoroutine(EnterLoopAfterThreeFrames(_stateMachine, Engine::Ref<Engine::Camera>(mainCamera)));
}

void PrefabLevelLoadingState::SetInput(bool enabled) {
  if (!_serviceContainer->Contains<Gameplay::Player::IInputService>()) return;
  auto* input = _serviceContainer->GetService<Gameplay::Player::IInputService>();
  if (enabled)
    input->EnableInput();
  else
    input->DisableInput();
}

void PrefabLevelLoadingState::Exit() {
  if (_levelFadeScreen) _levelFadeScreen->FadeIn();
  if (auto* bools = Common::GameEvents::GlobalBools::Instance())
    if (auto* playerInput = bools->PlayerInput()) playerInput->SetValue(true);
  SetInput(true);
  _loading = false;
}

}  // namespace Infrastructure::StateMachine::States
