/*
 * Answers three questions about one optional amplification, reading it afresh on each call so that
 * a changed reference or switch counts from the next query on. Damage comes back as an amount to
 * add, the other two as a value that replaces the one passed in.
 */
#include "game/Gameplay/WeaponSystems/WeaponAmplifier.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplification.h"

namespace Gameplay::WeaponSystems {

int WeaponAmplifier::DamageAmplification() const {
  const WeaponAmplification* a = amplification.Get();
  return a && a->damageAmplificationOn ? a->additionalDamage.Value() : 0;
}

float WeaponAmplifier::CriticalChanceAmplification(float preAmplifiedValue) const {
  const WeaponAmplification* a = amplification.Get();
  // A passed chance of 5 with an additional chance of 20 gives 20, not 25.
  return a && a->criticalChanceAmplificationOn ? a->additionalCriticalChance.Value() : preAmplifiedValue;
}

bool WeaponAmplifier::ArmorIgnoranceAmplification(bool preAmplifiedStatus) const {
  const WeaponAmplification* a = amplification.Get();
  // While this part is on, its flag wins even when it is false and the weapon itself ignores
  // armour.
  return a && a->armorIgnoreAmplificationOn ? a->isIgnoringArmor : preAmplifiedStatus;
}

void WeaponAmplifier::Reflect(Engine::TypeBuilder<WeaponAmplifier>& t) {
  t.Base<Engine::Behaviour>().Field("amplification", &WeaponAmplifier::amplification);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::WeaponAmplifier, "WeaponAmplifier")
