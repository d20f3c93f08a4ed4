/*
 * Holds the live world flags and connects the tutorial to its save service and game events.
 * Instance() finds the shared asset; Init() then loads the flags and subscribes to the
 * findNextTarget events. Until Init() has found a service, flag changes stay in memory, because
 * SaveWorldTriggers() does nothing without one.
 */
#include "game/Gameplay/Tutorial/TutorialStages.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Tutorial/TutorialMessages.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Tutorial {

// The events were given this object as a listener, so it must be taken off them before it goes
// away.
TutorialStages::~TutorialStages() {
  StopListening();
}

TutorialStages* TutorialStages::Instance() {
  // The handle empties when its database goes, so a later database loads its own.
  static Engine::Ref<TutorialStages> cached;
  // Only compared, never dereferenced, so it may outlive the database it names.
  static Engine::AssetDatabase* cachedFrom = nullptr;
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  if (!database) return nullptr;
  if (!cached || cachedFrom != database) {
    cached = Engine::Ref<TutorialStages>(database->GlobalConfig<TutorialStages>());
    cachedFrom = database;
  }
  return cached.Get();
}

void TutorialStages::Init(Infrastructure::PlayerProgress::ISaveLoadService* saveLoadService) {
  if (!saveLoadService) {
    saveLoadService =
        Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ISaveLoadService>();
  }
  // Returns before anything is changed: after an earlier successful Init(), the previous service,
  // flags and subscriptions stay in place.
  if (!saveLoadService) {
    Engine::Log::Error("Tutorial stages '" + name() + "' have no save service; the world flags are not loaded.");
    return;
  }
  _saveLoadService = saveLoadService;
  // Replaces the whole record, so flag changes not yet saved are lost when Init() runs again.
  _worldTriggers = _saveLoadService->LoadWorldTriggers();
  // Drops earlier subscriptions first, so a second Init() does not register this object twice.
  StopListening();
  for (const auto& event : findNextTarget) {
    if (!event) continue;
    event->AddListener(this);
    // Remembers what was actually subscribed, so StopListening() undoes exactly that even if
    // findNextTarget has changed since.
    _listeningTo.push_back(event);
  }
}

void TutorialStages::StopListening() {
  for (const auto& event : _listeningTo)
    if (event) event->RemoveListener(this);
  _listeningTo.clear();
}

void TutorialStages::SaveWorldTriggers() {
  if (_saveLoadService) _saveLoadService->SaveWorldTriggers(_worldTriggers);
}

void TutorialStages::SetWorldTriggerVar(std::string_view variable) {
  const auto flag = WorldTriggers::FlagByName(variable);
  if (!flag) {
    Engine::Log::Error(fmt::format("Tutorial stages: '{}' is no world flag.", variable));
    return;
  }
  SetFlag(*flag, true);
}

// Saves on every write, unlike ProgressVariable::Set(), which changes the same record and leaves
// saving to its caller.
void TutorialStages::SetFlag(Common::ConstantsAndEnums::WorldTrigger flag, bool value) {
  _worldTriggers.Set(flag, value);
  SaveWorldTriggers();
}

// Rounds down, so a value of 2.9 is level 2; without a homeLevel asset the level is 0.
int TutorialStages::HomeLevel() const {
  auto* level = homeLevel.Get();
  return level ? static_cast<int>(std::floor(level->GetValue())) : 0;
}

void TutorialStages::FindNextTarget() {
  Engine::Log::Info(fmt::format("HomeLevel: {}", homeLevel ? homeLevel->GetValue() : 0.0f));
  // No stage groups are configured yet, so none can fire: the next target is the home.
  if (auto* event = upgradeHome.Get()) event->Raise();
}

// Reports the level after the current one: at home level 2 the message is "TutorialHomeUpdate_3",
// logged once.
void TutorialStages::SendHomeUpgradeMessage() {
  TutorialMessages::LogHomeUpdatedLevel(HomeLevel() + 1);
}

// SendHomeUpgradeMessage is registered as a method, so it can also be reached by name through
// reflection and may have users that a search for C++ calls does not find.
void TutorialStages::Reflect(Engine::TypeBuilder<TutorialStages>& t) {
  t.Base<Engine::DataAsset>()
      .Field("homeLevel", &TutorialStages::homeLevel)
      .Field("upgradeHome", &TutorialStages::upgradeHome)
      .Field("ascendingRaise", &TutorialStages::ascendingRaise)
      .Field("onlyOneCall", &TutorialStages::onlyOneCall)
      .Field("findNextTarget", &TutorialStages::findNextTarget)
      .Method("SendHomeUpgradeMessage", &TutorialStages::SendHomeUpgradeMessage);
}

}  // namespace Gameplay::Tutorial

ENGINE_REGISTER_TYPE(Gameplay::Tutorial::TutorialStages, "TutorialStages")
