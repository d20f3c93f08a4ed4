/*
 * Works out a weapon's damage from one of two sources and registers its content fields. The value
 * is computed anew on each call and not stored, so a changed formula or callable counts from the
 * next hit.
 */
#include "game/Gameplay/WeaponSystems/Weapon.h"

#include <string>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"

namespace Gameplay::WeaponSystems {

using Common::DataStructures::NumberVariables::RoundHalfToEvenToInt;

int Weapon::GetDamage() const {
  // The flag alone picks the source: with it set and no callable, the result is 0 even if a damage
  // formula is present.
  if (customFormula) {
    if (!CustomFormulaValue) {
      Engine::Log::Error("Weapon " + Engine::EnumToString(weaponId) +
                         " uses a custom damage formula but has none set; dealing 0.");
      return 0;
    }
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    return RoundHalfToEvenToInt(CustomFormulaValue());
  }
  Common::BalanceScripts::BalanceFormula* formula = damageFormula.Get();
  if (!formula) {
    Engine::Log::Error("Weapon " + Engine::EnumToString(weaponId) + " has no damage formula; dealing 0.");
    return 0;
  }
  // The formula supplies an integer itself, so no rounding is done here.
  return formula->GetIntValue();
}

void Weapon::Reflect(Engine::TypeBuilder<Weapon>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponId", &Weapon::weaponId)
      .Field("weaponType", &Weapon::weaponType)
      .Field("damageFormula", &Weapon::damageFormula)
      .Field("criticalChance", &Weapon::criticalChance)
      .Field("damageParticle", &Weapon::damageParticle)
      .Field("isIgnoringArmor", &Weapon::isIgnoringArmor)
      .Field("isWeaponSpecial", &Weapon::isWeaponSpecial)
      .Field("weaponRenderer", &Weapon::weaponRenderer);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::Weapon, "Weapon")
