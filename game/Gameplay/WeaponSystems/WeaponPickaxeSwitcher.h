#pragma once
// Decides which tool models are visible: the tool in use shows in the hand, the other one on the
// back. It changes no numbers; the equipment re-parameterises the hand weapon for that.
// Showing or hiding a slot switches the object of its weapon's renderer; an empty slot is skipped.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class WeaponSlot;

class WeaponPickaxeSwitcher final : public Engine::Behaviour {
public:
  Engine::Ref<WeaponSlot> weaponSlotRightHand;
  Engine::Ref<WeaponSlot> weaponSlotBack;
  Engine::Ref<WeaponSlot> pickaxeSlotRightHand;
  Engine::Ref<WeaponSlot> pickaxeSlotBack;

  // The weapon in the hand and the pickaxe on the back.
  void ShowWeapon();
  // The pickaxe in the hand and the weapon on the back.
  void ShowPickaxe();

  static void Reflect(Engine::TypeBuilder<WeaponPickaxeSwitcher>& t);
};

}  // namespace Gameplay::WeaponSystems
