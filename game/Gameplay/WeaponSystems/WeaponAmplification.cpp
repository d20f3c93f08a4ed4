/*
 * Registers the boost as a data asset made of three pairs, each a switch followed by the value it
 * governs. Nothing here applies the switches: a value is stored even while its switch is off, so
 * readers must check the switch first.
 */
#include "game/Gameplay/WeaponSystems/WeaponAmplification.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::WeaponSystems {

void WeaponAmplification::Reflect(Engine::TypeBuilder<WeaponAmplification>& t) {
  t.Base<Engine::DataAsset>()
      .Field("damageAmplificationOn", &WeaponAmplification::damageAmplificationOn)
      .Field("additionalDamage", &WeaponAmplification::additionalDamage)
      .Field("criticalChanceAmplificationOn", &WeaponAmplification::criticalChanceAmplificationOn)
      .Field("additionalCriticalChance", &WeaponAmplification::additionalCriticalChance)
      .Field("armorIgnoreAmplificationOn", &WeaponAmplification::armorIgnoreAmplificationOn)
      .Field("isIgnoringArmor", &WeaponAmplification::isIgnoringArmor);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::WeaponAmplification, "WeaponAmplification")
