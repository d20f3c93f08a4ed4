#pragma once
// One per weapon, in "Data/StaticData/Weapons": what the game factory copies into a new weapon's
// Weapon component. weaponType is here for lookups and designers; the weapon itself takes its type
// from its template.
#include <string_view>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
class ParticleSystem;
}  // namespace Engine
namespace Common::BalanceScripts {
class BalanceFormula;
}
namespace Gameplay::WeaponSystems {
class Weapon;
}

namespace Gameplay::StaticData {

class WeaponStaticData final : public Engine::DataAsset {
public:
  // The resource folder every weapon static data asset lives in (and below).
  static constexpr std::string_view Folder = "Assets/Resources/Data/StaticData/Weapons";

  Common::ConstantsAndEnums::WeaponId weaponId = Common::ConstantsAndEnums::WeaponId::None;
  Common::ConstantsAndEnums::WeaponType weaponType = Common::ConstantsAndEnums::WeaponType::Weapon;
  Engine::Ref<WeaponSystems::Weapon> weaponPrefab;  // the template; its root carries the Weapon
  Engine::Ref<Common::BalanceScripts::BalanceFormula> damage;
  Common::DataStructures::NumberVariables::FloatReference criticalChance;  // percent
  Engine::Ref<Engine::ParticleSystem> hitFx;                               // pooled, played where a hit lands
  bool isIgnoringArmor = false;

  static void Reflect(Engine::TypeBuilder<WeaponStaticData>& t);
};

}  // namespace Gameplay::StaticData
