/*
 * Turns the first fall announcement of a T-Rex into one upgrade level. Awake fetches the save
 * service and subscribes LevelUp to the fall event. LevelUp then takes effect at most once,
 * guarded by _levelledUp, and raises the saved level before the level variable.
 */
#include "game/Gameplay/Enemies/EnemyDeathLevelUp.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Enemies {

void EnemyDeathLevelUp::Awake() {
  _saveLoadService =
      Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ISaveLoadService>();
  auto* references = eventReferences.Get();
  // eventReferences has to be set before Awake: with it or its fallEvent missing nothing is
  // subscribed, and only a direct call to LevelUp does anything.
  if (auto* fall = references ? references->fallEvent.Get() : nullptr)
    _fall = fall->OnTRexFall.Subscribe([this] { LevelUp(); });
}

void EnemyDeathLevelUp::OnDestroy() {
  _fall.Reset();
}

void EnemyDeathLevelUp::LevelUp() {
  if (_levelledUp) return;  // once per T-Rex
  // Set ahead of the service check, so a call that finds no save service still uses up the one
  // level-up and leaves enemyLevel as it was.
  _levelledUp = true;
  _fall.Reset();
  if (!_saveLoadService) {
    Engine::Log::Error("EnemyDeathLevelUp on '" + gameObject()->name() +
                       "' found no save service; the level-up is not saved");
    return;
  }
  Shop::UpgradeLevel::IncreaseLevel(upgradeType, *_saveLoadService);
  if (enemyLevel) enemyLevel->SetValue(enemyLevel->GetValue() + 1.0f);
}

void EnemyDeathLevelUp::Reflect(Engine::TypeBuilder<EnemyDeathLevelUp>& t) {
  t.Base<Engine::Behaviour>()
      .Field("upgradeType", &EnemyDeathLevelUp::upgradeType)
      .Field("enemyLevel", &EnemyDeathLevelUp::enemyLevel)
      .Field("eventReferences", &EnemyDeathLevelUp::eventReferences);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::EnemyDeathLevelUp, "EnemyDeathLevelUp")
