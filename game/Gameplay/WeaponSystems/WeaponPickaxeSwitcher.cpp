/*
 * Swaps the visible tool between hand and back by switching four slots at once. ShowWeapon and
 * ShowPickaxe are mirror images that pass through SetShown, which finds the model behind a slot.
 * No current state is stored, so the last call decides what is seen.
 */
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

namespace {

// An empty slot, or a weapon without a renderer, is left alone.
void SetShown(const Engine::Ref<WeaponSlot>& slot, bool shown) {
  // Each step of the chain from slot to weapon to renderer may be missing, and the first gap ends
  // the search with null.
  const WeaponSlot* s = slot.Get();
  const Weapon* weapon = s ? s->equippedWeapon.Get() : nullptr;
  Engine::Renderer* renderer = weapon ? weapon->weaponRenderer.Get() : nullptr;
  if (renderer) renderer->gameObject()->SetActive(shown);
}

}  // namespace

// Sets all four slots whatever was shown before, so repeating the call is harmless. It reaches
// only the weapons equipped at that moment; one equipped later needs another call.
void WeaponPickaxeSwitcher::ShowWeapon() {
  SetShown(pickaxeSlotRightHand, false);
  SetShown(pickaxeSlotBack, true);
  SetShown(weaponSlotRightHand, true);
  SetShown(weaponSlotBack, false);
}

void WeaponPickaxeSwitcher::ShowPickaxe() {
  SetShown(weaponSlotRightHand, false);
  SetShown(weaponSlotBack, true);
  SetShown(pickaxeSlotRightHand, true);
  SetShown(pickaxeSlotBack, false);
}

void WeaponPickaxeSwitcher::Reflect(Engine::TypeBuilder<WeaponPickaxeSwitcher>& t) {
  t.Base<Engine::Behaviour>()
      .Field("weaponSlotRightHand", &WeaponPickaxeSwitcher::weaponSlotRightHand)
      .Field("weaponSlotBack", &WeaponPickaxeSwitcher::weaponSlotBack)
      .Field("pickaxeSlotRightHand", &WeaponPickaxeSwitcher::pickaxeSlotRightHand)
      .Field("pickaxeSlotBack", &WeaponPickaxeSwitcher::pickaxeSlotBack)
      .Method("ShowWeapon", &WeaponPickaxeSwitcher::ShowWeapon)
      .Method("ShowPickaxe", &WeaponPickaxeSwitcher::ShowPickaxe);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::WeaponPickaxeSwitcher, "WeaponPickaxeSwitcher")
