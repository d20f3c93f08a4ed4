#include "game/Infrastructure/StateMachine/States/SceneLoadingState.h"

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "game/Gameplay/Enemies/NPC/NPCController.h"
#include "game/Gameplay/Gathering/CorpseLootboxes/CorpseLootbox.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ICounterService.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/LoadingScreen.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure::StateMachine::States {
namespace {
using Gameplay::StaticData::CountdownObjectSpawnerData;

// Where the spawn data lies until the asset catalogue hands it out.
constexpr const char* CorpseLootboxData = "Data/Variables/Gathering/Lootboxes/CorpseLootboxSpawnerData";
constexpr const char* NPCSpawnData = "Data/Variables/NPC/NPCSpawnerData";
constexpr const char* MerchantSpawnData = "Data/Variables/Gathering/Lootboxes/MerchantSpawnerData";

CountdownObjectSpawnerData* LoadSpawnData(const char* path) {
  auto* db = Engine::AssetDatabase::Current();
  auto* data = db ? db->Load<CountdownObjectSpawnerData>(path) : nullptr;
  if (!data) Engine::Log::Error(std::string("World timers: no spawn data at ") + path);
  return data;
}

// One timer and one counter keyed by the gameplay type; their ends raise the data's events.
template <class Key>
void StartWorldTimer(Services::Timer::ITimerService& timers, Services::Timer::ICounterService& counters,
                     CountdownObjectSpawnerData* data, int countsAlreadyDone) {
  if (!data) return;
  Engine::Ref<CountdownObjectSpawnerData> ref(data);
  timers.StartTimer<Key>(data->CooldownSeconds(), [ref] {
    if (ref) ref->cooldownEnded.Invoke();
  });
  counters.StartCounter<Key>(data->LevelEnterRepeats(), [ref] {
    if (ref) ref->countdownEnded.Invoke();
  }, countsAlreadyDone);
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
  _loadingScreen->LoadSceneByIndex(sceneIndex, [this] { OnLoaded(); });
}

void SceneLoadingState::OnLoaded() {
  StartWorldTimers();
  // The object pools are filled here once the factory exists.
  _stateMachine.Enter<PrefabLevelLoadingState, Gameplay::StaticData::LevelStaticData*>(_firstLevel);
}

void SceneLoadingState::StartWorldTimers() {
  auto& timers = *_serviceContainer->GetService<Services::Timer::ITimerService>();
  auto& counters = *_serviceContainer->GetService<Services::Timer::ICounterService>();
  StartWorldTimer<Gameplay::Gathering::CorpseLootboxes::CorpseLootbox>(timers, counters, LoadSpawnData(CorpseLootboxData), 0);
  StartWorldTimer<Gameplay::Enemies::NPC::NPCController>(timers, counters, LoadSpawnData(NPCSpawnData), 0);
  // The merchant's counter starts with one entry already counted.
  StartWorldTimer<Gameplay::Shop::Merchant>(timers, counters, LoadSpawnData(MerchantSpawnData), 1);
}

}  // namespace Infrastructure::StateMachine::States
