#pragma once
// The root component of a weapon instance. The game factory fills the id, the damage numbers, the
// hit effect and the armour flag from the weapon's static data; weaponType, isWeaponSpecial and
// weaponRenderer come from the template. The hand slot's weapon is the one hits read, and it is
// re-parameterised whenever the character switches between axe, pickaxe and kick.
#include <functional>

#include "engine/Core/Behaviour.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class ParticleSystem;
class Renderer;
}  // namespace Engine
namespace Common::BalanceScripts {
class BalanceFormula;
}

namespace Gameplay::WeaponSystems {

class Weapon final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::WeaponId weaponId = Common::ConstantsAndEnums::WeaponId::None;
  Common::ConstantsAndEnums::WeaponType weaponType = Common::ConstantsAndEnums::WeaponType::Weapon;
  Engine::Ref<Common::BalanceScripts::BalanceFormula> damageFormula;
  Common::DataStructures::NumberVariables::FloatReference criticalChance;  // percent
  Engine::Ref<Engine::ParticleSystem> damageParticle;                      // pooled hit effect
  bool isIgnoringArmor = false;
  // A special weapon (the Mjolnir) is replaced only by a forced equip.
  bool isWeaponSpecial = false;
  Engine::Ref<Engine::Renderer> weaponRenderer;  // its object is what showing and hiding switch

  // Set at run time by whoever creates the weapon (creatures scale their claws by level); not
  // content, so neither is copied with the template.
  bool customFormula = false;
  std::function<float()> CustomFormulaValue;

  // The custom value when customFormula is set, else the damage formula's value; rounded to the
  // nearest integer, halves to even. A missing formula or callable is a content fault: logged,
  // and the damage is 0. A formula's evaluation errors reach the caller.
  [[nodiscard]] int GetDamage() const;

  static void Reflect(Engine::TypeBuilder<Weapon>& t);
};

}  // namespace Gameplay::WeaponSystems
