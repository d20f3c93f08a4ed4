/*
 * Describes the level asset to the engine's reflection, on top of what the data asset base
 * declares, and registers the type under its own name.
 */
#include "game/Gameplay/StaticData/LevelStaticData.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/StaticData/EnemyStaticData.h"

namespace Gameplay::StaticData {

// The quoted names stand apart from the C++ identifiers, so renaming a member here leaves the
// reflected name as it was.
void LevelStaticData::Reflect(Engine::TypeBuilder<LevelStaticData>& t) {
  t.Base<Engine::DataAsset>()
      .Field("levelAssetPath", &LevelStaticData::levelAssetPath)
      .Field("levelPrefab", &LevelStaticData::levelPrefab)
      .Field("spawnPointIndex", &LevelStaticData::spawnPointIndex)
      .Field("isLevelGenerated", &LevelStaticData::isLevelGenerated)
      .Field("isAutoGatheringEnabled", &LevelStaticData::isAutoGatheringEnabled)
      .Field("isLevelHub", &LevelStaticData::isLevelHub)
      .Field("isLevelArena", &LevelStaticData::isLevelArena)
      .Field("isTestStickman", &LevelStaticData::isTestStickman)
      .Field("enemySpawners", &LevelStaticData::enemySpawners);
}

}  // namespace Gameplay::StaticData

ENGINE_REGISTER_TYPE(Gameplay::StaticData::LevelStaticData, "LevelStaticData")
