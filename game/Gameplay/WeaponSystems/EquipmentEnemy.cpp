/*
 * Puts a weapon into a creature's slot from one of three sources, tried in this order: static data
 * with a damage formula, static data alone, then a weapon id. Initialize makes the whole choice in
 * a single pass.
 */
#include "game/Gameplay/WeaponSystems/EquipmentEnemy.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

void EquipmentEnemy::Initialize() {
  if (!weaponSlot) weaponSlot = GetComponentInChildren<WeaponSlot>(true);
  WeaponSlot* slot = weaponSlot.Get();
  // A creature with no slot of its own or in its children stays unarmed, and nothing is logged.
  if (!slot) return;

  if (const StaticData::WeaponStaticData* data = weaponData.Get()) {
    // Both the flag and a valid formula are needed; with only one of them the weapon is equipped
    // from its static data alone.
    if (customDamageFormula && damageFormula.Valid()) {
      // Read at each hit through a weak handle: the creature may change its level afterwards,
      // and a weapon outliving its creature deals nothing.
      const Engine::Ref<EquipmentEnemy> self(this);
      slot->EquipWeapon(
          *data, [self] { return self ? self->damageFormula.GetValue() : 0.0f; }, false);
    } else {
      slot->EquipWeapon(*data, false);
    }
    // Static data wins over the id: when both are set, weaponToEquip is not read.
    return;
  }
  if (weaponToEquip != Common::ConstantsAndEnums::WeaponId::None) slot->EquipWeapon(weaponToEquip, false);
}

void EquipmentEnemy::Reflect(Engine::TypeBuilder<EquipmentEnemy>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponSlot", &EquipmentEnemy::weaponSlot)
      .Field("weaponToEquip", &EquipmentEnemy::weaponToEquip)
      .Field("weaponData", &EquipmentEnemy::weaponData)
      .Field("customDamageFormula", &EquipmentEnemy::customDamageFormula)
      .Field("damageFormula", &EquipmentEnemy::damageFormula);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::EquipmentEnemy, "EquipmentEnemy")
