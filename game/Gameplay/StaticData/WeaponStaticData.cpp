/*
 * Describes the weapon asset to the engine's reflection, adding its own fields to those of the
 * data asset base, and registers the type by name.
 */
#include "game/Gameplay/StaticData/WeaponStaticData.h"

#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"

namespace Gameplay::StaticData {

void WeaponStaticData::Reflect(Engine::TypeBuilder<WeaponStaticData>& t) {
  t.Base<Engine::DataAsset>()
      .Field("weaponId", &WeaponStaticData::weaponId)
      .Field("weaponType", &WeaponStaticData::weaponType)
      .Field("weaponPrefab", &WeaponStaticData::weaponPrefab)
      .Field("damage", &WeaponStaticData::damage)
      .Field("criticalChance", &WeaponStaticData::criticalChance)
      .Field("hitFx", &WeaponStaticData::hitFx)
      .Field("isIgnoringArmor", &WeaponStaticData::isIgnoringArmor);
}

}  // namespace Gameplay::StaticData

// The type is registered from the global namespace with its fully qualified name, while the quoted
// name is the short one.
ENGINE_REGISTER_TYPE(Gameplay::StaticData::WeaponStaticData, "WeaponStaticData")
