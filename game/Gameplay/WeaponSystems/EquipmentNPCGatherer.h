#pragma once
// A gathering villager's tools: a weapon and a pickaxe drawn at random from the variant lists,
// each in the hand and on the back. The draws come from the engine's generator, so a seed repeats them.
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

class WeaponPickaxeSwitcher;
class WeaponSlot;

class EquipmentNPCGatherer final : public Engine::Behaviour {
public:
  Engine::Ref<WeaponSlot> weaponSlotRightHand;
  Engine::Ref<WeaponSlot> weaponSlotBack;
  Engine::Ref<WeaponSlot> pickaxeSlotRightHand;
  Engine::Ref<WeaponSlot> pickaxeSlotBack;
  // Must not be empty (a content fault, logged).
  std::vector<Common::ConstantsAndEnums::WeaponId> weaponVariants;
  std::vector<Common::ConstantsAndEnums::WeaponId> pickaxeVariants;
  Engine::Ref<WeaponPickaxeSwitcher> weaponPickaxeSwitcher;

  // Called by the game factory when it creates the villager.
  void Initialize();
  void StartEquipWeapon();
  void StartEquipPickaxe();
  // WeaponId::None does nothing.
  void EquipWeapon(Common::ConstantsAndEnums::WeaponId newWeapon, bool force);
  void EquipPickaxe(Common::ConstantsAndEnums::WeaponId pickaxe);

  static void Reflect(Engine::TypeBuilder<EquipmentNPCGatherer>& t);
};

}  // namespace Gameplay::WeaponSystems
