#pragma once
// A creature's weapon (claws, teeth): from its static data, optionally with a damage formula of
// its own (a creature scales its damage by its level), or else by id. Never forced.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/BalanceScripts/FormulaExtended.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::StaticData {
class WeaponStaticData;
}

namespace Gameplay::WeaponSystems {

class WeaponSlot;

class EquipmentEnemy final : public Engine::Behaviour {
public:
  // Looked up in the children (inactive ones too) at Initialize when not set.
  Engine::Ref<WeaponSlot> weaponSlot;
  Common::ConstantsAndEnums::WeaponId weaponToEquip = Common::ConstantsAndEnums::WeaponId::None;
  Engine::Ref<StaticData::WeaponStaticData> weaponData;
  // With a valid formula, the weapon's damage is this formula's value at the moment of each hit.
  bool customDamageFormula = false;
  Common::BalanceScripts::FormulaExtended damageFormula;

  // Called by the game factory when it creates the creature.
  void Initialize();

  static void Reflect(Engine::TypeBuilder<EquipmentEnemy>& t);
};

}  // namespace Gameplay::WeaponSystems
