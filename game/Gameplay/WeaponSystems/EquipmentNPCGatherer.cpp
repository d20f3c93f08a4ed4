/*
 * Draws a weapon and a pickaxe for a villager, puts a copy of each into a hand slot and a back
 * slot, and tells the switcher which tool to show. Initialize handles the weapon first, then the
 * pickaxe, then asks for the weapon to be shown. Both draws use the same generator, so swapping
 * them would change which tool gets which number under a given seed.
 */
#include "game/Gameplay/WeaponSystems/EquipmentNPCGatherer.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::WeaponId;

namespace {

// The villagers' looks come from the engine's generator like every other draw, so a seed
// repeats a level with villagers.
Engine::Random& GathererRandom() {
  return Engine::Random::Global();
}

// An empty list is logged with the owner's name and gives None without using up a random number.
// The equip methods ignore None, so the villager simply goes without that tool.
WeaponId Draw(const std::vector<WeaponId>& variants, const Engine::GameObject& owner, const char* what) {
  if (variants.empty()) {
    Engine::Log::Error("EquipmentNPCGatherer on " + owner.name() + " has no " + what + " variants");
    return WeaponId::None;
  }
  return variants[static_cast<std::size_t>(GathererRandom().Next(static_cast<int>(variants.size())))];
}

// An unset slot is skipped, so a villager with only a hand or only a back slot still gets that one
// copy.
void EquipSlot(const Engine::Ref<WeaponSlot>& slot, WeaponId id, bool force) {
  if (WeaponSlot* s = slot.Get()) s->EquipWeapon(id, force);
}

}  // namespace

void EquipmentNPCGatherer::Initialize() {
  StartEquipWeapon();
  StartEquipPickaxe();
  // EquipPickaxe ends with ShowPickaxe, so the weapon has to be asked for again here; without this
  // line a villager that drew a pickaxe would be left showing it.
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowWeapon();
}

void EquipmentNPCGatherer::StartEquipWeapon() {
  EquipWeapon(Draw(weaponVariants, *gameObject(), "weapon"), false);
}

void EquipmentNPCGatherer::StartEquipPickaxe() {
  EquipPickaxe(Draw(pickaxeVariants, *gameObject(), "pickaxe"));
}

void EquipmentNPCGatherer::EquipWeapon(WeaponId newWeapon, bool force) {
  // This return also skips the switcher call, so None leaves the shown tool as it was.
  if (newWeapon == WeaponId::None) return;
  EquipSlot(weaponSlotRightHand, newWeapon, force);
  EquipSlot(weaponSlotBack, newWeapon, force);
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowWeapon();
}

// Works like EquipWeapon but takes no force flag: both pickaxe slots are given false.
void EquipmentNPCGatherer::EquipPickaxe(WeaponId pickaxe) {
  if (pickaxe == WeaponId::None) return;
  EquipSlot(pickaxeSlotRightHand, pickaxe, false);
  EquipSlot(pickaxeSlotBack, pickaxe, false);
  if (WeaponPickaxeSwitcher* switcher = weaponPickaxeSwitcher.Get()) switcher->ShowPickaxe();
}

void EquipmentNPCGatherer::Reflect(Engine::TypeBuilder<EquipmentNPCGatherer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponSlotRightHand", &EquipmentNPCGatherer::weaponSlotRightHand)
      .Field("weaponSlotBack", &EquipmentNPCGatherer::weaponSlotBack)
      .Field("pickaxeSlotRightHand", &EquipmentNPCGatherer::pickaxeSlotRightHand)
      .Field("pickaxeSlotBack", &EquipmentNPCGatherer::pickaxeSlotBack)
      .Field("weaponVariants", &EquipmentNPCGatherer::weaponVariants)
      .Field("pickaxeVariants", &EquipmentNPCGatherer::pickaxeVariants)
      .Field("weaponPickaxeSwitcher", &EquipmentNPCGatherer::weaponPickaxeSwitcher);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::EquipmentNPCGatherer, "EquipmentNPCGatherer")
