/*
 * Brings the game from the loading screen to its first level. Enter asks the screen to load the
 * scene and passes OnLoaded as the callback. OnLoaded starts the timers and counters for corpse,
 * villager and merchant, fills the object pools and then enters PrefabLevelLoadingState. The
 * container must hold the game factory, the object pool, and the timer and counter services by
 * then.
 */
#include "game/Infrastructure/StateMachine/States/SceneLoadingState.h"

#include "engine/Core/Log.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure::StateMachine::States {
namespace {
using Gameplay::StaticData::CountdownObjectSpawnerData;

// One timer and one counter keyed by the gameplay type; their ends raise the data's events.
template <class Key>
void StartWorldTimer(Services::Timer::ITimerService& timers, Services::Timer::ICounterService& counters,
                     CountdownObjectSpawnerData* data, int countsAlreadyDone) {
  // Without spawn data the type gets neither a timer nor a counter.
  if (!data) return;
  // Both callbacks capture this Ref and not the raw pointer, so an end that comes after the data
  // is destroyed raises no event.
  Engine::Ref<CountdownObjectSpawnerData> ref(data);
  timers.StartTimer<Key>(data->CooldownSeconds(), [ref] {
    if (ref) ref->cooldownEnded.Invoke();
  });
  // With 3 repeats and 1 already done, two entries remain before the countdown ends.
  counters.StartCounter<Key>(
      data->LevelEnterRepeats(),
      [ref] {
        if (ref) ref->countdownEnded.Invoke();
      },
      countsAlreadyDone);
}
}  // namespace

SceneLoadingState::SceneLoadingState(IStateMachine& stateMachine, LoadingScreen* loadingScreen,
                                     std::shared_ptr<Services::ServiceContainer> serviceContainer,
                                     Gameplay::StaticData::LevelStaticData* firstLevel)
    : _stateMachine(stateMachine),
      _loadingScreen(loadingScreen),
      _serviceContainer(std::move(serviceContainer)),
      _firstLevel(firstLevel) {}

void SceneLoadingState::Enter(int sceneIndex) {
  if (!_loadingScreen) {
    Engine::Log::Error("SceneLoadingState: the loading screen is gone");
    return;
  }
  // The callback captures this, so the state must stay alive until the scene has loaded.
  _loadingScreen->LoadSceneByIndex(sceneIndex, [this] { OnLoaded(); });
}

void SceneLoadingState::OnLoaded() {
  StartWorldTimers();
  // The pools live in the main scene from now on: gathering and combat create no objects.
  auto& factory = *_serviceContainer->GetService<Factory::IGameFactory>();
  auto& pool = *_serviceContainer->GetService<Services::ObjectPool::IObjectPool>();
  factory.CreatePooledParticleSystems(pool);
  factory.CreatePooledPickups(pool);
  // Must stay last: entering this state begins building the level at once, and its choice of
  // visitors reads the timers and counters started above.
  _stateMachine.Enter<PrefabLevelLoadingState, Gameplay::StaticData::LevelStaticData*>(_firstLevel);
}

// The three key types are the ones PrefabLevelLoadingState tests when it decides on visitors. A
// key changed in only one of the two places would separate the visitor from its timer and counter.
void SceneLoadingState::StartWorldTimers() {
  auto& timers = *_serviceContainer->GetService<Services::Timer::ITimerService>();
  auto& counters = *_serviceContainer->GetService<Services::Timer::ICounterService>();
  auto& factory = *_serviceContainer->GetService<Factory::IGameFactory>();
  StartWorldTimer<Gameplay::Gathering::CorpseLootboxes::CorpseLootbox>(timers, counters,
                                                                       factory.CreateCorpseSpawnData(), 0);
  StartWorldTimer<Gameplay::Enemies::NPC::NPCController>(timers, counters, factory.CreateNPCSpawnData(), 0);
  // The merchant's counter starts with one entry already counted.
  StartWorldTimer<Gameplay::Shop::Merchant>(timers, counters, factory.CreateMerchantSpawnData(), 1);
}

}  // namespace Infrastructure::StateMachine::States
