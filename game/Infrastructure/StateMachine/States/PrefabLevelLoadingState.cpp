/*
 * Builds a playable level from its static data and hands it to GameLoopState. Enter checks the
 * data, removes the old level, creates the new one inactive and goes on to
 * CreateLevelObjectsAndFinishLoad, either directly or through the interstitial's callback. That
 * method adds camera, generated content, interface, player and visitors, activates the level and
 * starts a coroutine that enters the loop state three frames later. Exit lifts the fade, restores
 * input and allows the next load. The current level and its camera are static, so all instances
 * share them.
 */
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

#include <stdexcept>

#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/GameUI/FadeScreen.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Enemies/EnemySpawner.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Levels/Interstitials.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/LevelDataCheck.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/Factory/IGameFactoryUI.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"

namespace Infrastructure::StateMachine::States {
namespace {

using Common::ConstantsAndEnums::LevelName;
using Gameplay::Levels::Level;

// A remaining time below this counts as run out.
constexpr float kTimerRunOut = 0.0001f;

// The machine is held by reference across the waits, so it must outlive the coroutine. The level
// is looked up only after the third frame, and the camera comes as a Ref, so one destroyed in the
// meantime is skipped.
Engine::Routine EnterLoopAfterThreeFrames(IStateMachine& machine, Engine::Ref<Engine::Camera> mainCamera) {
  for (int i = 0; i < 3; ++i) co_await Engine::NextFrame();
  machine.Enter<GameLoopState, Level*>(PrefabLevelLoadingState::CurrentLevel());
  if (mainCamera) mainCamera->SetEnabled(true);
  Engine::Log::Debug("Placeholder camera: camera switching is not built yet; nothing to switch off");
}

// A missing timer service reads as not run out, so its absence alone makes no visitor due. A
// remaining time of 0 is below the 0.0001 threshold and counts as run out; 0.5 does not.
template <class Key>
bool TimerRunOut(const Services::Timer::ITimerService* timers) {
  return timers && timers->GetRemainingTime(Services::Timer::KeyType::Of<Key>()) < kTimerRunOut;
}

// Also false without its service. With both services missing, neither test can make a visitor due.
template <class Key>
bool CounterZero(const Services::Timer::ICounterService* counter) {
  return counter && counter->IsCounterZero(Services::Timer::KeyType::Of<Key>());
}

}  // namespace

PrefabLevelLoadingState::PrefabLevelLoadingState(IStateMachine& stateMachine, GameUI::FadeScreen* levelFadeScreen,
                                                 std::shared_ptr<Services::ServiceContainer> serviceContainer)
    : _stateMachine(stateMachine), _levelFadeScreen(levelFadeScreen), _serviceContainer(std::move(serviceContainer)) {}

// Repeated on each accepted load. A pointer may stay null: the steps that use these services check
// first, so a missing one drops its own part of the load and the rest goes on.
void PrefabLevelLoadingState::FetchServices() {
  _inputService = _serviceContainer->Find<Gameplay::Player::IInputService>();
  _gameFactory = _serviceContainer->Find<Factory::IGameFactory>();
  _gameFactoryUI = _serviceContainer->Find<Factory::IGameFactoryUI>();
  _saveLoadService = _serviceContainer->Find<PlayerProgress::ISaveLoadService>();
  _timerService = _serviceContainer->Find<Services::Timer::ITimerService>();
  _counter = _serviceContainer->Find<Services::Timer::ICounterService>();
  _levelGenerator = _serviceContainer->Find<Gameplay::Levels::Generation::ILevelGenerator>();
}

void PrefabLevelLoadingState::Enter(Gameplay::StaticData::LevelStaticData* levelStaticData) {
  // A request that arrives during the interstitial or the three-frame wait is dropped, not queued.
  if (_loading) return;
  // Checked before the current level is torn down: a level that cannot load changes nothing.
  if (auto fault = Gameplay::Levels::LevelDataFault(levelStaticData)) {
    Engine::Log::Error(*fault);
    return;
  }
  // Set only after the data check, so refused data leaves the state ready for another request.
  // Exit is the one place that clears it.
  _loading = true;
  FetchServices();
  // The live record is loaded now, before anything of the new level reads it.
  (void)Gameplay::Levels::WorldProgress::Get().WorldTriggers();
  _levelStaticData = levelStaticData;

  // GameLoopState::Enter later resumes the buff timers among these.
  if (_timerService) Gameplay::Levels::TimeStopper::PauseImportantTimers();
  SetInput(false);
  if (_levelFadeScreen) _levelFadeScreen->FadeOutInstant();

  // Destruction takes effect at the end of the frame: the previous level stays readable until then.
  if (_levelRoot) {
    // Deactivated at once because the destruction is deferred; otherwise the old level would stay
    // active beside the new one for the rest of the frame. Reset drops only this handle:
    // _currentLevel still refers to the old level, which is read further down.
    _levelRoot->SetActive(false);
    Engine::Destroy(_levelRoot.Get());
    _levelRoot.Reset();
  }
  Engine::Log::Debug("Placeholder camera: camera switching is not built yet; nothing to switch on");

  Engine::GameObject* root = Engine::GameObject::Create(LevelRootObjectName);
  _levelRoot = root;
  Level& levelTemplate = *levelStaticData->levelPrefab.Get();
  Level* level = _gameFactory ? _gameFactory->CreateLevel(levelTemplate, root->transform())
                              : Engine::Instantiate(levelTemplate, root->transform());
  // Kept inactive while the camera, interface, player and visitors are created, so its components
  // do not start on a half-built level. CreateLevelObjectsAndFinishLoad activates it.
  level->gameObject()->SetActive(false);
  _levelObject = level->gameObject();

  // The interstitial decision and the tutorial flags both need the old level, so they must come
  // before _currentLevel is overwritten. On the first load there is no old level and its name
  // falls back to None.
  const Level* previous = _currentLevel.Get();
  const LevelName previousName = previous ? previous->levelName : LevelName::None;
  const bool interstitialDue = Gameplay::Levels::Interstitials::IsDue(previousName, level->levelName);
  RecordTutorialTransitions(previous, *level);
  _currentLevel = level;

  // Input is on only around HideBackground and ends switched off, as it then stays until Exit.
  // With no input service, or one that is not a FloatingJoystick, the cast gives null and there is
  // no background to hide.
  SetInput(true);
  if (auto* joystick = dynamic_cast<GameUI::FloatingJoystick*>(_inputService)) joystick->HideBackground();
  SetInput(false);

  // When an interstitial is due, the rest of the load waits for its callback. Until that runs the
  // level stays inactive and _loading stays true. The callback captures this, so the state must
  // outlive the interstitial.
  if (interstitialDue)
    Gameplay::Levels::Interstitials::Get().InterstitialShow([this] { CreateLevelObjectsAndFinishLoad(); }, "default");
  else
    CreateLevelObjectsAndFinishLoad();
}

// Only two ordered pairs count: Hub to ForestTutorial sets one flag, ForestTutorial to Hub the
// other. The flags are changed through a reference into the progress record, which is why the save
// at the end includes them. They are set here but not cleared, so a later trip leaves them as they
// are.
void PrefabLevelLoadingState::RecordTutorialTransitions(const Level* previous, const Level& next) {
  auto& progress = Gameplay::Levels::WorldProgress::Get();
  Gameplay::Tutorial::WorldTriggers& flags = progress.WorldTriggers();
  if (previous) {
    if (previous->levelName == LevelName::Hub && next.levelName == LevelName::ForestTutorial &&
        !flags.isHubToTutorialForestTransitionVisited)
      flags.isHubToTutorialForestTransitionVisited = true;
    if (previous->levelName == LevelName::ForestTutorial && next.levelName == LevelName::Hub &&
        !flags.isTutorialForestToHubTransitionVisited)
      flags.isTutorialForestToHubTransitionVisited = true;
  }
  // Saved on every load, changed or not.
  progress.SaveWorldTriggers();
}

// With three spawn transforms, index 2 picks the last one, while 3 or -1 falls back to transform
// 0. An empty list gives null, and then no player is created. The generator and the player
// creation both ask here, so one rule chooses the spot for both.
Engine::Transform* PrefabLevelLoadingState::PlayerSpawnTransform(const Level& level) const {
  const auto& spawns = level.spawnTransforms;
  if (spawns.empty()) return nullptr;
  const int index = _levelStaticData->spawnPointIndex;
  if (index >= 0 && static_cast<std::size_t>(index) < spawns.size())
    return spawns[static_cast<std::size_t>(index)].Get();
  if (auto fault = Gameplay::Levels::SpawnIndexFault(*_levelStaticData))
    Engine::Log::Warning(*fault + "; the player starts at spawn transform 0");
  return spawns[0].Get();
}

// Without a factory or a generator the level silently stays as its template. Only
// std::invalid_argument is turned into a log entry; any other exception passes on to the caller.
void PrefabLevelLoadingState::GenerateLevel(Level& level, Engine::Camera* mainCamera) {
  if (!_gameFactory || !_levelGenerator) return;
  // A level that cannot be generated still loads, as its template, with the error logged.
  try {
    auto* data = _gameFactory->CreateLevelGeneratorData(level);
    // Must be filled in before Initialize receives the data.
    if (data) data->availableTRexPositions = level.tRexSpawnTransforms;
    _levelGenerator->Initialize(data, PlayerSpawnTransform(level), _levelRoot ? _levelRoot->transform() : nullptr,
                                mainCamera);
    _levelGenerator->GenerateLevel();
  } catch (const std::invalid_argument& fault) {
    Engine::Log::Error(std::string("Level generator: ") + fault.what() + "; the level loads as its template");
  }
}

// Reads the level back from the members, since the interstitial's callback passes nothing. The
// numbered order follows what each step needs: the camera is handed to the generator, the enemies,
// the player and the villager, and the virtual cameras must exist before the player can become
// their target.
void PrefabLevelLoadingState::CreateLevelObjectsAndFinishLoad() {
  Level* level = _currentLevel.Get();
  // An interstitial can delay this call, so the level is checked again before anything is built
  // under it.
  if (!level || !_levelObject) return;
  Engine::Transform* root = _levelRoot ? _levelRoot->transform() : nullptr;

  // 1. main camera, off until the loop state takes over
  Engine::Camera* mainCamera = _gameFactory ? _gameFactory->CreateMainCamera(root) : nullptr;
  _mainCamera = mainCamera;
  if (mainCamera) mainCamera->SetEnabled(false);

  // 2. the generator, for generated levels
  if (_levelStaticData->isLevelGenerated) GenerateLevel(*level, mainCamera);

  // 3. the level's interface
  if (_gameFactoryUI) {
    _gameFactoryUI->CreateTimerCanvas(root);
    _gameFactoryUI->CreateScreenSpaceUI(root, *level);
    _gameFactoryUI->CreateDeathCanvas(_levelFadeScreen.Get(), root);
    _gameFactoryUI->CreateLevelClearCanvas(*level, _levelFadeScreen.Get(), root);
    _gameFactoryUI->CreateLevelExitCanvas(*level, _levelFadeScreen.Get(), root);
  }

  if (_gameFactory) {
    // 4. virtual cameras
    const std::vector<Engine::VirtualCamera*> cameras = _gameFactory->CreateVirtualCameras(root, *level);

    // 5. player and enemies
    if (_levelStaticData->isLevelArena)
      Engine::Log::Debug("Arenas are not built yet: the player starts at the level's spawn transform");
    else
      SpawnEnemies(*level, mainCamera);
    // Without a spawn transform there is no player, and the virtual cameras keep the targets they
    // were created with. Otherwise each of them follows and looks at the points the player
    // carries.
    Engine::Transform* spawn = PlayerSpawnTransform(*level);
    if (Gameplay::Player::Player* player =
            spawn ? _gameFactory->CreatePlayer(*spawn, root, *level, mainCamera, _levelStaticData->isTestStickman)
                  : nullptr) {
      for (Engine::VirtualCamera* camera : cameras) {
        camera->follow = player->cameraFollow;
        camera->lookAt = player->cameraLookAt;
      }
    }

    // 6. camera scripts
    Engine::Log::Debug("Camera switcher: camera switching is not built yet; the virtual cameras keep their priorities");

    // 7. buttons
    if (_levelStaticData->isAutoGatheringEnabled) {
      _gameFactory->CreateAutoGatheringUI(root);
      (void)_gameFactory->CreateStealthUI(root);
    }
  }

  // 8.-10. the occasional villager, corpse lootbox and travelling merchant
  const bool npcSpawned = TrySpawnNpc(*level, mainCamera);
  // Must come after the villager, whose result decides whether a corpse may appear on this load.
  TrySpawnLootboxes(*level, npcSpawned);
  TrySpawnMerchant(*level);

  // 11. the level's components start now; 12. the loop state three frames later
  _levelObject->SetActive(true);
  // The load is not over when this returns: _loading stays true until the coroutine has entered
  // the loop state and Exit has run.
  level->StartCoroutine(EnterLoopAfterThreeFrames(_stateMachine, Engine::Ref<Engine::Camera>(mainCamera)));
}

// Uses _gameFactory without a check, so it may be called only where the factory is known to exist.
// A record for which the factory returns no spawner is skipped.
void PrefabLevelLoadingState::SpawnEnemies(Level& level, Engine::Camera* mainCamera) {
  // Under the level's own object: the enemies start with it, once its navigation mesh is built.
  for (const auto& record : _levelStaticData->enemySpawners)
    if (auto* spawner = _gameFactory->CreateEnemySpawner(record, *_gameFactory, mainCamera, level.transform()))
      (void)spawner->Spawn();
}

// Returns true only if a villager was really created. Hub and template levels leave first, so
// visiting them uses up no count. Elsewhere the count is taken off before it is tested, so the
// load that uses up the last one already qualifies. A finished counter or a finished timer is
// enough on its own.
bool PrefabLevelLoadingState::TrySpawnNpc(const Level& level, Engine::Camera* mainCamera) {
  if (level.levelName == LevelName::Hub || !_levelStaticData->isLevelGenerated) return false;
  using Gameplay::Enemies::NPC::NPCController;
  if (_counter) _counter->DecrementRemainingCounts<NPCController>();
  if (!CounterZero<NPCController>(_counter) && !TimerRunOut<NPCController>(_timerService)) return false;
  // Tested after the decrement, so the load is counted even if nothing can be created.
  if (!_gameFactory || !_levelGenerator) return false;
  return _gameFactory->CreateNPC(*_levelGenerator, _levelRoot ? _levelRoot->transform() : nullptr, mainCamera,
                                 _levelStaticData->isTestStickman) != nullptr;
}

void PrefabLevelLoadingState::TrySpawnLootboxes(const Level& level, bool npcSpawned) {
  if (level.levelName == LevelName::Hub || !_levelStaticData->isLevelGenerated) return;
  if (!_gameFactory || !_levelGenerator) return;
  Engine::Transform* root = _levelRoot ? _levelRoot->transform() : nullptr;
  using Gameplay::Gathering::CorpseLootboxes::CorpseLootbox;
  // On the first visit to a generated level whose prefab object is named "Forest", a corpse is
  // placed without asking the counter or the timer, and without using up a count. A villager on
  // the same load cancels this, and the normal path below is taken.
  if (level.IsFirstTime() && _levelStaticData->levelPrefab->gameObject()->name() == "Forest" && !npcSpawned) {
    (void)_gameFactory->CreateCorpse(*_levelGenerator, root);
    return;
  }
  // Decremented before the villager check, so a load that the villager takes still brings the next
  // corpse closer.
  if (_counter) _counter->DecrementRemainingCounts<CorpseLootbox>();
  if (npcSpawned) return;  // one of the two at most per load
  if (CounterZero<CorpseLootbox>(_counter) || TimerRunOut<CorpseLootbox>(_timerService))
    (void)_gameFactory->CreateCorpse(*_levelGenerator, root);
}

// TRexIsland gets its merchant on each load, whatever the counter and timer say; other levels need
// one of the two to be finished. In contrast to the villager and the corpse, the counter is only
// read here, not decremented, and hub and template levels are not excluded. A level without a
// merchant spawn transform gets none.
void PrefabLevelLoadingState::TrySpawnMerchant(const Level& level) {
  if (!level.merchantSpawnTransform || !_gameFactory) return;
  using Gameplay::Shop::Merchant;
  const bool due = level.levelName == LevelName::TRexIsland || CounterZero<Merchant>(_counter) ||
                   TimerRunOut<Merchant>(_timerService);
  if (due)
    (void)_gameFactory->CreateMerchant(*level.merchantSpawnTransform, _levelRoot ? _levelRoot->transform() : nullptr);
}

// Does nothing without an input service, so callers need no check of their own.
void PrefabLevelLoadingState::SetInput(bool enabled) {
  if (!_inputService) return;
  if (enabled)
    _inputService->EnableInput();
  else
    _inputService->DisableInput();
}

// Reverses the fade and the input lock from Enter, then clears _loading so that the next load is
// accepted. The global PlayerInput bool becomes true whatever it held before.
void PrefabLevelLoadingState::Exit() {
  if (_levelFadeScreen) _levelFadeScreen->FadeIn();
  if (auto* bools = Common::GameEvents::GlobalBools::Instance())
    if (auto* playerInput = bools->PlayerInput()) playerInput->SetValue(true);
  SetInput(true);
  _loading = false;
}

}  // namespace Infrastructure::StateMachine::States
