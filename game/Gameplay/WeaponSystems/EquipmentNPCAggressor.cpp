/*
 * Arms a villager with one weapon picked at random from its variants. Initialize starts the draw,
 * and the draw hands its result to EquipWeapon, which can also be called directly with a chosen
 * id.
 */
#include "game/Gameplay/WeaponSystems/EquipmentNPCAggressor.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::WeaponId;

namespace {

// The villagers' looks come from the engine's generator like every other draw, so a seed
// repeats a level with villagers.
Engine::Random& SharedRandom() {
  return Engine::Random::Global();
}

}  // namespace

void EquipmentNPCAggressor::Initialize() {
  StartEquipWeapon();
}

void EquipmentNPCAggressor::StartEquipWeapon() {
  // The slot is tested before the draw, so a villager without one takes no number from the shared
  // generator and logs nothing, even if its list is empty.
  if (!weaponSlotRightHand) return;
  if (weaponVariants.empty()) {
    Engine::Log::Error("EquipmentNPCAggressor on " + gameObject()->name() + " has no weapon variants");
    return;
  }
  // The result indexes the list unchecked, so it relies on the empty test above and on a draw from
  // 0 to size - 1: with three variants, 0, 1 or 2.
  const int index = SharedRandom().Next(static_cast<int>(weaponVariants.size()));
  EquipWeapon(weaponVariants[static_cast<std::size_t>(index)], false);
}

void EquipmentNPCAggressor::EquipWeapon(WeaponId newWeapon, bool force) {
  if (newWeapon == WeaponId::None) return;
  if (WeaponSlot* hand = weaponSlotRightHand.Get()) hand->EquipWeapon(newWeapon, force);
}

void EquipmentNPCAggressor::Reflect(Engine::TypeBuilder<EquipmentNPCAggressor>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponSlotRightHand", &EquipmentNPCAggressor::weaponSlotRightHand)
      .Field("weaponVariants", &EquipmentNPCAggressor::weaponVariants);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::EquipmentNPCAggressor, "EquipmentNPCAggressor")
