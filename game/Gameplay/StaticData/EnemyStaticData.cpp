/*
 * Tells whether an enemy kind carries the skin-loading property and describes the asset's fields
 * to the reflection system.
 */
#include "game/Gameplay/StaticData/EnemyStaticData.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::StaticData {

bool EnemyStaticData::LoadsSkin() const noexcept {
  using Common::ConstantsAndEnums::EntityProperties;
  // The properties are tested as bits, so the answer stays true when other properties are set
  // beside SkinLoader; comparing with == would miss those.
  return (static_cast<std::int32_t>(properties) & static_cast<std::int32_t>(EntityProperties::SkinLoader)) != 0;
}

void EnemyStaticData::Reflect(Engine::TypeBuilder<EnemyStaticData>& t) {
  t.Base<Engine::DataAsset>()
      .Field("enemyType", &EnemyStaticData::enemyType)
      .Field("properties", &EnemyStaticData::properties)
      .Field("prefab", &EnemyStaticData::prefab);
}

}  // namespace Gameplay::StaticData

ENGINE_REGISTER_TYPE(Gameplay::StaticData::EnemyStaticData, "EnemyStaticData")
