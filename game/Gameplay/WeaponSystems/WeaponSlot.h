#pragma once
// A hand, back or leg bone that holds one weapon. Hits read the hand slot's weapon; switching
// between axe, pickaxe and kick copies the chosen tool's numbers into it (the model stays).
#include <functional>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Infrastructure::Factory {
class IGameFactory;
}
namespace Gameplay::StaticData {
class WeaponStaticData;
}

namespace Gameplay::WeaponSystems {

class Weapon;

class WeaponSlot final : public Engine::Behaviour {
public:
  Engine::Ref<Weapon> equippedWeapon;

  // The factory that builds equipped weapons; set on every slot of each character it creates.
  void Construct(Infrastructure::Factory::IGameFactory* factory) noexcept { _factory = factory; }
  [[nodiscard]] Infrastructure::Factory::IGameFactory* factory() const noexcept { return _factory; }

  // Replaces the equipped weapon with a new one built by the factory under this slot: from the
  // id, from the static data, or from the static data with `customFormulaValue` as its damage.
  // A special weapon (the Mjolnir) stays unless `force` is set. WeaponId::None changes nothing;
  // without a factory an error naming this slot's object is logged and nothing changes.
  void EquipWeapon(Common::ConstantsAndEnums::WeaponId weaponId, bool force);
  void EquipWeapon(const StaticData::WeaponStaticData& weaponData, bool force);
  void EquipWeapon(const StaticData::WeaponStaticData& weaponData, std::function<float()> customFormulaValue,
                   bool force);

  // Copies the damage numbers, id, type, armour flag and hit effect of `weapon` into the equipped
  // weapon; nothing when either is missing.
  void CopyWeaponParametersFrom(const Weapon* weapon);

  static void Reflect(Engine::TypeBuilder<WeaponSlot>& t);

private:
  // False when the equipped weapon must stay or there is no factory to build a new one; otherwise
  // the old weapon is gone and the caller builds the new one.
  [[nodiscard]] bool ClearForNewWeapon(bool force);

  Infrastructure::Factory::IGameFactory* _factory = nullptr;
};

}  // namespace Gameplay::WeaponSystems
