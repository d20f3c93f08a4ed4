/*
 * Describes an enemy placement's fields to the reflection system; the struct is plain data, so
 * unlike the assets it names no base and is not registered here.
 */
#include "game/Gameplay/StaticData/EnemySpawnerData.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/StaticData/EnemyStaticData.h"

namespace Gameplay::StaticData {

void EnemySpawnerData::Reflect(Engine::TypeBuilder<EnemySpawnerData>& t) {
  t.Field("data", &EnemySpawnerData::data)
      .Field("position", &EnemySpawnerData::position)
      .Field("rotation", &EnemySpawnerData::rotation)
      .Field("colorId", &EnemySpawnerData::colorId)
      .Field("waypoints", &EnemySpawnerData::waypoints);
}

}  // namespace Gameplay::StaticData
