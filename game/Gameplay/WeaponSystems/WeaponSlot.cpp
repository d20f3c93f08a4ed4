/*
 * Swaps the weapon held by a slot and copies numbers between weapons. The three EquipWeapon
 * overloads share ClearForNewWeapon, which either refuses and leaves the slot as it was, or
 * empties it for the factory's new weapon. Construct has to supply the factory before a weapon can
 * be equipped.
 */
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Infrastructure/Factory/IGameFactory.h"

namespace Gameplay::WeaponSystems {

bool WeaponSlot::ClearForNewWeapon(bool force) {
  const Weapon* current = equippedWeapon.Get();
  if (current && current->isWeaponSpecial && !force) return false;
  // Checked before the old weapon is removed, so that a slot without a factory keeps what it
  // holds.
  if (!_factory) {
    Engine::Log::Error("WeaponSlot on " + gameObject()->name() + " has no game factory; the weapon is not equipped");
    return false;
  }
  if (current) {
    Engine::GameObject* old = current->gameObject();
    // Hidden at once so that nothing finds two weapons under the slot until the end of the frame.
    old->SetActive(false);
    Engine::Destroy(old);
  }
  // The old object lives on until the end of the frame, so the reference is cleared here and not
  // left to lapse.
  equippedWeapon = nullptr;
  return true;
}

void WeaponSlot::EquipWeapon(Common::ConstantsAndEnums::WeaponId weaponId, bool force) {
  // Comes before the clearing; otherwise None would destroy the current weapon.
  if (weaponId == Common::ConstantsAndEnums::WeaponId::None) return;
  if (!ClearForNewWeapon(force)) return;
  equippedWeapon = _factory->CreateWeapon(weaponId, transform());
}

void WeaponSlot::EquipWeapon(const StaticData::WeaponStaticData& weaponData, bool force) {
  if (!ClearForNewWeapon(force)) return;
  equippedWeapon = _factory->CreateWeapon(weaponData, transform());
}

void WeaponSlot::EquipWeapon(const StaticData::WeaponStaticData& weaponData, std::function<float()> customFormulaValue,
                             bool force) {
  if (!ClearForNewWeapon(force)) return;
  equippedWeapon = _factory->CreateWeapon(weaponData, std::move(customFormulaValue), transform());
}

// Leaves the target's renderer and its isWeaponSpecial flag alone, so a special weapon stays
// protected after taking on another tool's numbers.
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
