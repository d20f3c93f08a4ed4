/*
 * Polls for the player around the gate on each update instead of waiting for trigger messages. A
 * hit in Update leads to TeleportToTargetLevel, which reads the saved battle-zone level, lets
 * ChooseTarget turn it into a level asset and hands that to the loader fetched in Awake.
 */
#include "game/Gameplay/Levels/PortalToBattleZone.h"

#include "engine/Core/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Levels {

void PortalToBattleZone::Awake() {
  _levelLoader = Infrastructure::Services::ServiceContext::TryGet<Infrastructure::ILevelLoader>();
}

void PortalToBattleZone::Update() {
  const int mask = Common::ConstantsAndEnums::LayerController::CombineLayers(playerLayer);
  // Hits go into the fixed member array, so the check needs no new buffer each frame. Eight slots
  // are enough, because only a count above zero matters.
  const int found =
      Engine::Physics::OverlapSphereNonAlloc(transform()->position(), portalRadius.Value(), _playersAround, mask);
  if (found > 0) TeleportToTargetLevel();
}

StaticData::LevelStaticData* PortalToBattleZone::ChooseTarget(int battleZoneLevel) const {
  if (!WorldProgress::Get().WorldTriggers().isFakeBattleZoneClear) return battleZoneFake.Get();
  // Must come before the modulo, which would divide by zero on an empty list.
  if (battleZoneLevels.empty()) return nullptr;
  const int count = static_cast<int>(battleZoneLevels.size());
  // The remainder takes the sign of the level, so adding the count and reducing again keeps the
  // index in range. With 3 variants, level 7 gives 1 and level -1 gives 2.
  const int index = ((battleZoneLevel % count) + count) % count;
  return battleZoneLevels[static_cast<std::size_t>(index)].Get();
}

void PortalToBattleZone::TeleportToTargetLevel() {
  const int level = WorldProgress::Get().UpgradeLevel(Common::ConstantsAndEnums::LevelType::BattleZone);
  // Picked before the callbacks, so their changes to the world flags come too late to affect it.
  StaticData::LevelStaticData* target = ChooseTarget(level);
  SetEnabled(false);  // the per-frame check stops
  teleported.Invoke();
  if (_levelLoader) _levelLoader->TryLoadLevelFromPrefab(target);
}

void PortalToBattleZone::Reflect(Engine::TypeBuilder<PortalToBattleZone>& t) {
  t.Base<Engine::Behaviour>()
      .Field("sourceLevelName", &PortalToBattleZone::sourceLevelName)
      .Field("battleZoneLevels", &PortalToBattleZone::battleZoneLevels)
      .Field("battleZoneFake", &PortalToBattleZone::battleZoneFake)
      .Field("teleported", &PortalToBattleZone::teleported)
      .Field("portalRadius", &PortalToBattleZone::portalRadius)
      .Field("playerLayer", &PortalToBattleZone::playerLayer)
      .Method("TeleportToTargetLevel", &PortalToBattleZone::TeleportToTargetLevel);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::PortalToBattleZone, "PortalToBattleZone")
