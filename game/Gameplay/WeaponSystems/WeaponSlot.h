#pragma once
// A hand, back or leg bone that holds one weapon. Hits read the hand slot's weapon; switching
// between axe, pickaxe and kick copies the chosen tool's numbers into it (the model stays).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Infrastructure::Factory { class IGameFactory; }

namespace Gameplay::WeaponSystems {

class Weapon;

class WeaponSlot final : public Engine::Behaviour {
public:
  Engine::Ref<Weapon> equippedWeapon;

  // The factory that builds equipped weapons; set on every slot of each character it creates.
  void Construct(Infrastructure::Factory::IGameFactory* factory) noexcept { _factory = factory; }

  // Copies the damage numbers, id, type, armour flag and hit effect of `weapon` into the equipped
  // weapon; nothing when either is missing.
  void CopyWeaponParametersFrom(const Weapon* weapon);

  static void Reflect(Engine::TypeBuilder<WeaponSlot>& t);

private:
  Infrastructure::Factory::IGameFactory* _factory = nullptr;
};

}  // namespace Gameplay::WeaponSystems
