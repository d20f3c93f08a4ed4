/*
 * Looks up the catalogue of the current asset database and describes its members to the reflection
 * system. Instance asks the database for the asset and keeps the result in two function-level
 * statics, the handle and the database it came from, which all its callers share. Reflect pairs a
 * string name with a member pointer for each entry, and the registration at the end makes the type
 * known by name. The includes are needed because the header only forward-declares the types its
 * handles refer to.
 */
#include "game/Infrastructure/Factory/AssetReferences.h"

#include "engine/Camera/Camera.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/UI/Graphics.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"

namespace Infrastructure::Factory {

// Callers should ask again each time instead of storing the pointer, since the asset behind it
// changes with the current database.
AssetReferences* AssetReferences::Instance() {
  // The handle empties when its database goes, so a later database loads its own.
  static Engine::Ref<AssetReferences> cached;
  // Only compared with the current database, never dereferenced, so it may go on holding the
  // address of a database that is gone.
  static Engine::AssetDatabase* cachedFrom = nullptr;
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  // Leaves both statics untouched: if the same database becomes current again, its asset is still
  // cached.
  if (!database) return nullptr;
  // Both tests are needed. An empty handle covers the first call, a failed load and an asset that
  // has gone. The pointer test covers a switch between two living databases: with A's asset cached
  // and B current, the handle is still filled, but A differs from B, so B's asset is loaded. The
  // pointer alone would not do, because a new database can be created at the address of a
  // destroyed one.
  if (!cached || cachedFrom != database) {
    cached = Engine::Ref<AssetReferences>(database->GlobalConfig<AssetReferences>());
    // Recorded even if the load gave null; the handle is then empty, so the next call tries again.
    cachedFrom = database;
  }
  return cached.Get();
}

// A member added to the header needs a line here too, or reflection does not know it. The strings
// are independent of the C++ names: renaming a member only means changing its pointer, while
// changing a string changes the name the field is known by. The order is that of the header,
// except that the generator data comes before the pool sizes.
void AssetReferences::Reflect(Engine::TypeBuilder<AssetReferences>& t) {
  using A = AssetReferences;
  t.Base<Engine::DataAsset>()
      .Field("exitCanvas", &A::exitCanvas)
      .Field("clearCanvas", &A::clearCanvas)
      .Field("forestUpgradeButton", &A::forestUpgradeButton)
      .Field("battleZoneUpgradeButton", &A::battleZoneUpgradeButton)
      .Field("resourceCanvasPath", &A::resourceCanvasPath)
      .Field("vibroCanvasPath", &A::vibroCanvasPath)
      .Field("autoGatheringCanvasPath", &A::autoGatheringCanvasPath)
      .Field("stealthCanvas", &A::stealthCanvas)
      .Field("deathCanvasPath", &A::deathCanvasPath)
      .Field("uiTimers", &A::uiTimers)
      .Field("timerCircleUIPath", &A::timerCircleUIPath)
      .Field("rampageIconPath", &A::rampageIconPath)
      .Field("mjolnirIconPath", &A::mjolnirIconPath)
      .Field("regenerationIconPath", &A::regenerationIconPath)
      .Field("pickupWoodPath", &A::pickupWoodPath)
      .Field("pickupWoodMountainPath", &A::pickupWoodMountainPath)
      .Field("pickupRockPath", &A::pickupRockPath)
      .Field("pickupBonePath", &A::pickupBonePath)
      .Field("pickupSkullPath", &A::pickupSkullPath)
      .Field("pickupGemPath", &A::pickupGemPath)
      .Field("pickupDinoEggPath", &A::pickupDinoEggPath)
      .Field("pickupWeaponPath", &A::pickupWeaponPath)
      .Field("pickupHealingPath", &A::pickupHealingPath)
      .Field("pickupHealthUpPath", &A::pickupHealthUpPath)
      .Field("pickupVisualWoodPath", &A::pickupVisualWoodPath)
      .Field("pickupVisualWoodMountainPath", &A::pickupVisualWoodMountainPath)
      .Field("pickupVisualRockPath", &A::pickupVisualRockPath)
      .Field("pickupVisualBonePath", &A::pickupVisualBonePath)
      .Field("pickupVisualSkullPath", &A::pickupVisualSkullPath)
      .Field("pickupVisualGemPath", &A::pickupVisualGemPath)
      .Field("pickupVisualDinoEggPath", &A::pickupVisualDinoEggPath)
      .Field("pickupVisualHeart15Path", &A::pickupVisualHeart15Path)
      .Field("pickupVisualHeart25Path", &A::pickupVisualHeart25Path)
      .Field("pickupVisualHeart50Path", &A::pickupVisualHeart50Path)
      .Field("pickupVisualHeartPath", &A::pickupVisualHeartPath)
      .Field("playerPath", &A::playerPath)
      .Field("stickmanPlayerPath", &A::stickmanPlayerPath)
      .Field("hudJoystickPath", &A::hudJoystickPath)
      .Field("mainCameraPath", &A::mainCameraPath)
      .Field("virtualCamerasHubPath", &A::virtualCamerasHubPath)
      .Field("virtualCamerasTRexIslandPath", &A::virtualCamerasTRexIslandPath)
      .Field("virtualCamerasFightingPath", &A::virtualCamerasFightingPath)
      .Field("onEnableUsualCameraEventPath", &A::onEnableUsualCameraEventPath)
      .Field("onEnableCloseCameraEventPath", &A::onEnableCloseCameraEventPath)
      .Field("onEnableTutorialCameraEventPath", &A::onEnableTutorialCameraEventPath)
      .Field("onEnablePeekCameraEventPath", &A::onEnablePeekCameraEventPath)
      .Field("onEnableDeathCameraEventPath", &A::onEnableDeathCameraEventPath)
      .Field("disableJoystickEventPath", &A::disableJoystickEventPath)
      .Field("corpseLootboxData", &A::corpseLootboxData)
      .Field("npcSpawnData", &A::npcSpawnData)
      .Field("stickmanNpcSpawnData", &A::stickmanNpcSpawnData)
      .Field("merchantSpawnData", &A::merchantSpawnData)
      .Field("travellingMerchantPath", &A::travellingMerchantPath)
      .Field("enemySpawner", &A::enemySpawner)
      .Field("arenaManager", &A::arenaManager)
      .Field("arenaSetup", &A::arenaSetup)
      .Field("waypointPath", &A::waypointPath)
      .Field("navMeshSurface", &A::navMeshSurface)
      .Field("levelGenerationDataForest01", &A::levelGenerationDataForest01)
      .Field("levelGenerationDataMountains01", &A::levelGenerationDataMountains01)
      .Field("attackParticlePoolSizePath", &A::attackParticlePoolSizePath)
      .Field("pickupPoolSizePath", &A::pickupPoolSizePath)
      .Field("lightningParticlePath", &A::lightningParticlePath)
      .Field("usualPlayerAttackParticlePath", &A::usualPlayerAttackParticlePath)
      .Field("rexBiteParticlePath", &A::rexBiteParticlePath)
      .Field("dinoAttackParticlePath", &A::dinoAttackParticlePath)
      .Field("pickupSpawnersFolder", &A::pickupSpawnersFolder)
      .Field("enemies", &A::enemies)
      .Field("weapons", &A::weapons);
}

}  // namespace Infrastructure::Factory

// Stands outside the namespace and so spells the type out in full, while the registered name
// carries no namespace.
ENGINE_REGISTER_TYPE(Infrastructure::Factory::AssetReferences, "AssetReferences")
