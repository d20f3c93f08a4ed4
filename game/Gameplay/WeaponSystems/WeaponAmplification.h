#pragma once
// A temporary boost to the hand weapon (the Rampage buff's): each part counts only while its
// switch is on. The weapon amplifier next to the hit scanner applies it: extra damage is added,
// the critical chance and the armour flag replace the weapon's own.
#include "engine/Content/DataAsset.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class WeaponAmplification final : public Engine::DataAsset {
public:
  bool damageAmplificationOn = false;
  Common::DataStructures::NumberVariables::IntReference additionalDamage;
  bool criticalChanceAmplificationOn = false;
  Common::DataStructures::NumberVariables::FloatReference additionalCriticalChance;  // percent
  bool armorIgnoreAmplificationOn = false;
  bool isIgnoringArmor = false;

  static void Reflect(Engine::TypeBuilder<WeaponAmplification>& t);
};

}  // namespace Gameplay::WeaponSystems
