#pragma once
// A hand, back or leg bone that holds one weapon. Hits read the hand slot's weapon; switching
// between axe, pickaxe and kick copies the chosen tool's numbers into it (the model stays).
// Equipping through the game factory is not here yet: the factory does not exist.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class Weapon;

class WeaponSlot final : public Engine::Behaviour {
public:
  Engine::Ref<Weapon> equippedWeapon;

  // Copies the damage numbers, id, type, armour flag and hit effect of `weapon` into the equipped
  // weapon; nothing when either is missing.
  void CopyWeaponParametersFrom(const Weapon* weapon);

  static void Reflect(Engine::TypeBuilder<WeaponSlot>& t);
};

}  // namespace Gameplay::WeaponSystems
