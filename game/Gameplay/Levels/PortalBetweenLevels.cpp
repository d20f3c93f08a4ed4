/*
 * Loads another level through the level loader when a collider tagged as the player enters a
 * trigger. Awake fetches the loader and may build the trigger; OnTriggerEnter announces the entry,
 * then either stops there or goes on to TeleportToTargetLevel. That method is also exposed through
 * reflection, so it checks the global switch again instead of relying on the trigger path.
 */
#include "game/Gameplay/Levels/PortalBetweenLevels.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Tags.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Levels {

using Common::ConstantsAndEnums::LevelName;

bool PortalsSwitchedOn() {
  auto* bools = Common::GameEvents::GlobalBools::Instance();
  // A missing bools object or switch counts as off, so portals lead nowhere until both exist.
  auto* portalSwitcher = bools ? bools->PortalSwitcher() : nullptr;
  return portalSwitcher && portalSwitcher->Value();
}

void PortalBetweenLevels::Awake() {
  _levelLoader = Infrastructure::Services::ServiceContext::TryGet<Infrastructure::ILevelLoader>();
  _loadService = Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ILoadSaveSerice>();
  const float radius = portalRadius.Value();
  // The radius is read once, so a later change does not resize the trigger. At zero or below
  // nothing is added, and entry depends on a collider the object already has.
  if (radius > 0.0f) {
    auto* sphere = gameObject()->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    gameObject()->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  }
}

void PortalBetweenLevels::OnTriggerEnter(Engine::Collider& other) {
  // Trigger messages reach disabled components too; a portal content has switched off leads nowhere.
  if (!isActiveAndEnabled() || !PortalsSwitchedOn() ||
      !other.gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Player))
    return;
  // Raised before the source check, so listeners hear of the entry in the forest and the battle
  // zone too.
  onPortalEntered.Invoke();
  if (sourceLevelName == LevelName::Forest || sourceLevelName == LevelName::BattleZone) return;
  TeleportToTargetLevel();
}

StaticData::LevelStaticData* PortalBetweenLevels::ChooseTarget() const {
  // From Hub to Forest with isFakeForestClear false the result is levelFake; once the flag is
  // true, or from any source but these two, it is levelStaticData.
  const bool fromHubOrGrove = sourceLevelName == LevelName::Hub || sourceLevelName == LevelName::ForestTutorial;
  if (fromHubOrGrove && targetLevelName == LevelName::Forest && !WorldProgress::Get().WorldTriggers().isFakeForestClear)
    return levelFake.Get();
  return levelStaticData.Get();
}

void PortalBetweenLevels::TeleportToTargetLevel() {
  if (!PortalsSwitchedOn()) return;
  // Chosen before the callbacks run, so a listener that changes the world flags does not alter
  // this trip.
  StaticData::LevelStaticData* target = ChooseTarget();
  // Disabled before the callbacks and the load, so a further trigger message fails the enabled
  // check in OnTriggerEnter.
  SetEnabled(false);
  teleported.Invoke();
  if (_levelLoader) _levelLoader->TryLoadLevelFromPrefab(target);
}

void PortalBetweenLevels::Reflect(Engine::TypeBuilder<PortalBetweenLevels>& t) {
  t.Base<Engine::Behaviour>()
      .Field("sourceLevelName", &PortalBetweenLevels::sourceLevelName)
      .Field("targetLevelName", &PortalBetweenLevels::targetLevelName)
      .Field("levelStaticData", &PortalBetweenLevels::levelStaticData)
      .Field("levelFake", &PortalBetweenLevels::levelFake)
      .Field("teleported", &PortalBetweenLevels::teleported)
      .Field("onPortalEntered", &PortalBetweenLevels::onPortalEntered)
      .Field("portalRadius", &PortalBetweenLevels::portalRadius)
      .Method("TeleportToTargetLevel", &PortalBetweenLevels::TeleportToTargetLevel);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::PortalBetweenLevels, "PortalBetweenLevels")
