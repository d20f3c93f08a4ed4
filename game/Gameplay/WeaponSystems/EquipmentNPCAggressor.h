#pragma once
// A fighting villager's weapon: one drawn at random from the variant list into the right hand.
// The draw comes from the engine's generator, so a seed repeats it.
#include <cstdint>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class WeaponSlot;

class EquipmentNPCAggressor final : public Engine::Behaviour {
public:
  Engine::Ref<WeaponSlot> weaponSlotRightHand;
  // Must not be empty (a content fault, logged).
  std::vector<Common::ConstantsAndEnums::WeaponId> weaponVariants;

  // Called by the game factory when it creates the villager.
  void Initialize();
  void StartEquipWeapon();
  // WeaponId::None or a missing hand slot does nothing.
  void EquipWeapon(Common::ConstantsAndEnums::WeaponId newWeapon, bool force);

  static void Reflect(Engine::TypeBuilder<EquipmentNPCAggressor>& t);
};

}  // namespace Gameplay::WeaponSystems
