#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"

namespace Gameplay::WeaponSystems {

void WeaponSlot::CopyWeaponParametersFrom(const Weapon* weapon) {
  Weapon* target = equippedWeapon.Get();
  if (!weapon || !target) return;
  target->damageFormula = weapon->damageFormula;
  target->criticalChance = weapon->criticalChance;
  target->weaponId = weapon->weaponId;
  target->weaponType = weapon->weaponType;
  target->isIgnoringArmor = weapon->isIgnoringArmor;
  target->damageParticle = weapon->damageParticle;
}

void WeaponSlot::Reflect(Engine::TypeBuilder<WeaponSlot>& t) {
  t.Base<Engine::Behaviour>().Field("equippedWeapon", &WeaponSlot::equippedWeapon);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::WeaponSlot, "WeaponSlot")
