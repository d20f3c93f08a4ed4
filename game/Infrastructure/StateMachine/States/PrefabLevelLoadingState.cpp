#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"
#include "game/GameUI/FadeScreen.h"
#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"

namespace Infrastructure::StateMachine::States {
namespace {
Engine::Routine EnterLoopAfterThreeFrames(IStateMachine& machine) {
  for (int i = 0; i < 3; ++i) co_await Engine::NextFrame();
  machine.Enter<GameLoopState, Gameplay::Levels::Level*>(PrefabLevelLoadingState::CurrentLevel());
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
  Gameplay::Levels::Level* level = Engine::Instantiate(*levelTemplate, root->transform());
  level->gameObject()->SetActive(false);
  _levelObject = level->gameObject();
  _currentLevel = level;
  CreateLevelObjectsAndFinishLoad();
}

void PrefabLevelLoadingState::CreateLevelObjectsAndFinishLoad() {
  // Cameras, interface, player, enemies and the occasional visitors join here as they are built.
  Gameplay::Levels::Level* level = _currentLevel.Get();
  if (!level || !_levelObject) return;
  _levelObject->SetActive(true);
  level->StartCoroutine(EnterLoopAfterThreeFrames(_stateMachine));
}

void PrefabLevelLoadingState::Exit() {
  if (_levelFadeScreen) _levelFadeScreen->FadeIn();
  _loading = false;
}

}  // namespace Infrastructure::StateMachine::States
