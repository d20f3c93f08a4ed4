/*
 * Builds the game's services, then prepares global configuration and sends the game on to scene
 * loading. The work has two phases: construction creates and registers the services, while
 * entering the state restores the saved world levels, installs the hooks that tutorial and balance
 * code call back through, and requests the preloader scene. The save service made in the first
 * phase feeds the second. Once the preloader has loaded, a callback enters the scene loading state
 * with the main scene's index.
 */
#include "game/Infrastructure/StateMachine/States/BootstrapState.h"

#include <stdexcept>
#include <string>

#include "engine/Core/Log.h"
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Common/CurrentLevel/ICurrentLevelService.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/GameEvents/OnSuccess.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/WorldLevels.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Gameplay/StaticData/StaticDataService.h"
#include "game/Gameplay/Tutorial/TutorialMessages.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/Factory/GameFactoryUI.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/CounterService.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "game/Infrastructure/StateMachine/States/SceneLoadingState.h"

namespace Infrastructure::StateMachine::States {
namespace {

// The level most recently built by the level loading state.
class LoadingStateCurrentLevel final : public Common::CurrentLevel::ICurrentLevelService {
public:
  // Asks the loading state on each call instead of keeping a pointer, so the answer follows the
  // level built last and is None while there is none.
  [[nodiscard]] Common::ConstantsAndEnums::LevelName CurrentLevelName() const override {
    const Gameplay::Levels::Level* level = PrefabLevelLoadingState::CurrentLevel();
    return level ? level->levelName : Common::ConstantsAndEnums::LevelName::None;
  }
};

// The world level a location's formulas read: its WorldLevels entry. A location without one is
// a content fault, logged, and counts 0 rather than ending the run.
int LocationWorldLevel(Common::ConstantsAndEnums::LevelName level) {
  // Fetched on every call, so a missing asset is noticed when a formula runs and costs one log
  // line and a 0.
  const Gameplay::Levels::WorldLevels* levels = Gameplay::Levels::WorldLevels::Instance();
  if (!levels) {
    Engine::Log::Error("The location formulas need the WorldLevels asset, which is missing; counting level 0.");
    return 0;
  }
  try {
    // Only std::out_of_range from the lookup is turned into level 0; another kind of exception
    // would still reach the formula's caller.
    return (*levels)[level];
  } catch (const std::out_of_range& fault) {
    Engine::Log::Error(std::string(fault.what()) + "; counting level 0.");
    return 0;
  }
}

}  // namespace

// Registration runs in the body because it reads the members set above it. The machine is itself
// still being constructed at this point and holds no states, so a service may keep the reference
// but must not enter a state yet: GetState would throw std::out_of_range.
BootstrapState::BootstrapState(IStateMachine& stateMachine, LoadingScreen* loadingScreen,
                               Services::ServiceRegistrator& serviceRegistrator,
                               std::shared_ptr<Services::ServiceContainer> serviceContainer,
                               ICoroutineRunner* coroutineRunner, std::vector<Gameplay::Shop::WorldLevel*> worldLevels)
    : _stateMachine(stateMachine),
      _loadingScreen(loadingScreen),
      _serviceRegistrator(serviceRegistrator),
      _serviceContainer(std::move(serviceContainer)),
      _coroutineRunner(coroutineRunner),
      _worldLevels(std::move(worldLevels)) {
  RegisterServices();
}

// Creates each service after the ones it depends on: the asset provider and static data come
// before the factory, and the factory and save service before the level generator. The coroutine
// runner is dereferenced here, so it must not be null.
void BootstrapState::RegisterServices() {
  // Creation and registration follow the start-up order.
  auto assetProvider = std::make_shared<AssetManagement::AssetProvider>();
  auto staticDataService = std::make_shared<Gameplay::StaticData::StaticDataService>();
  // Loaded before it is registered or handed to the factory, so neither receives the service
  // without its data.
  staticDataService->Load();
  _serviceRegistrator.RegisterSingle<Gameplay::StaticData::IStaticDataService>(staticDataService);
  auto gameFactory = std::make_shared<Factory::GameFactory>(assetProvider, staticDataService);
  auto gameFactoryUI = std::make_shared<Factory::GameFactoryUI>(assetProvider);
  // The joystick is a scene object that lives for the process; the container only points at it.
  GameUI::FloatingJoystick* joystick = gameFactory->CreateHudJoystick<GameUI::FloatingJoystick>();

  auto levelLoader = std::make_shared<LevelLoader>(_stateMachine);
  auto saveLoadService = std::make_shared<PlayerProgress::SaveLoadService>();
  // A non-owning pointer that Enter and LoadWorldLevels use later. The shared_ptr registered below
  // has to keep the service alive until then.
  _saveLoadService = saveLoadService.get();
  auto levelGenerator = gameFactory->CreateLevelGenerator(*gameFactory, *saveLoadService);
  auto timerService = std::make_shared<Services::Timer::TimerService>(*_coroutineRunner, nullptr, saveLoadService);
  auto counterService = std::make_shared<Services::Timer::CounterService>();
  auto objectPool = std::make_shared<Services::ObjectPool::ObjectPool>();

  _serviceRegistrator.RegisterSingle<AssetManagement::IAssetProvider>(assetProvider);
  _serviceRegistrator.RegisterSingle<Factory::IGameFactory>(gameFactory);
  _serviceRegistrator.RegisterSingle<Factory::IGameFactoryUI>(gameFactoryUI);
  // Without a joystick IInputService stays unregistered and start-up carries on, so code that asks
  // for input has to cope with its absence.
  if (joystick) {
    // The empty deleter is essential: the default one would delete the scene's object when the
    // last shared_ptr goes.
    _serviceRegistrator.RegisterSingle<Gameplay::Player::IInputService>(
        std::shared_ptr<GameUI::FloatingJoystick>(joystick, [](GameUI::FloatingJoystick*) {}));
  } else {
    Engine::Log::Error("BootstrapState: no HUD joystick could be made; the player will not take input");
  }
  _serviceRegistrator.RegisterSingle<ILevelLoader>(levelLoader);
  _serviceRegistrator.RegisterSingle<Common::CurrentLevel::ICurrentLevelService>(
      std::make_shared<LoadingStateCurrentLevel>());
  _serviceRegistrator.RegisterSingle<Gameplay::Levels::Generation::ILevelGenerator>(levelGenerator);
  // One instance is registered under both the saving and the loading interface, so users of either
  // work on the same save state.
  _serviceRegistrator.RegisterSingle<PlayerProgress::ISaveLoadService>(saveLoadService);
  _serviceRegistrator.RegisterSingle<PlayerProgress::ILoadSaveSerice>(saveLoadService);
  _serviceRegistrator.RegisterSingle<Services::Timer::ITimerService>(timerService);
  _serviceRegistrator.RegisterSingle<Services::Timer::ICounterService>(counterService);
  _serviceRegistrator.RegisterSingle<Services::ObjectPool::IObjectPool>(objectPool);
}

// Restores the world levels first, then installs the hooks, and requests the scene last, so the
// configuration is in place before the next state can start.
void BootstrapState::Enter() {
  LoadWorldLevels();
  // Global configuration that content reads from its first frame on.
  if (auto* stages = Gameplay::Tutorial::TutorialStages::Instance()) {
    stages->Init(_saveLoadService);
    // Captures a Ref instead of the raw pointer because the callback may run after the stages
    // object has gone; Get() then gives null and the call does nothing.
    Gameplay::Gathering::ResourcesManager::SetFindNextTutorialTarget(
        [ref = Engine::Ref<Gameplay::Tutorial::TutorialStages>(stages)] {
          if (auto* live = ref.Get()) live->FindNextTarget();
        });
  }
  // A listener's success reports its configured messages as tutorial messages.
  _tutorialMessages = Common::GameEvents::OnSuccess::TutorialMessageRequested().Subscribe(
      [](const std::string& message, bool allowRepeat) {
        Gameplay::Tutorial::TutorialMessages::LogTutorialMessage(message, allowRepeat);
      });
  if (auto* formulas = Common::BalanceScripts::GlobalLocationFormulas::Instance()) formulas->Init();
  Common::DataStructures::NumberVariables::NumericReference::SetLevelEnterCountSource(
      [](Common::ConstantsAndEnums::LevelName level) {
        // The count is read when the source is called, not when it is installed, so it is not
        // frozen at its start-up value.
        return Gameplay::Tutorial::WorldTriggers::LevelEnterTimes(level, false);
      });
  Common::BalanceScripts::LocationFormulas::SetWorldLevelSource(&LocationWorldLevel);

  // The preloader is the active scene here, so the loading screen calls back within this frame.
  if (!_loadingScreen) {
    // The hooks above stay installed, but OnLoaded is never called, so the machine remains in this
    // state.
    Engine::Log::Error("BootstrapState: the bootstrap object has no loading screen");
    return;
  }
  // OnLoaded moves the machine out of this state and may run before this call returns, so the call
  // stays last. ChangeState stored this state as current before calling Enter, which means such a
  // nested transition exits the right one. The callback captures this, so the state must still
  // exist when it runs.
  _loadingScreen->LoadSceneByIndex(Common::ConstantsAndEnums::Constants::PreloaderSceneBuildIndex,
                                   [this] { OnLoaded(); });
}

void BootstrapState::LoadWorldLevels() {
  // Every track's saved level is in its variable before any content reads it.
  Gameplay::Shop::WorldLevel::SetLoaded(_worldLevels);
  for (Gameplay::Shop::WorldLevel* worldLevel : _worldLevels) {
    // The list may contain null entries; they are skipped here, though SetLoaded above has
    // received them too.
    if (!worldLevel) continue;
    // The variable holds a float, so a saved level of 3 is set as 3.0f.
    worldLevel->SetValue(
        static_cast<float>(Gameplay::Shop::UpgradeLevel::LoadLevel(worldLevel->type, *_saveLoadService)));
  }
}

// Entering the next state first calls Exit on this one, then passes the index as the payload. The
// explicit int fixes the payload's type whatever type the constant is declared with.
void BootstrapState::OnLoaded() {
  _stateMachine.Enter<SceneLoadingState, int>(Common::ConstantsAndEnums::Constants::MainSceneBuildIndex);
}

}  // namespace Infrastructure::StateMachine::States
