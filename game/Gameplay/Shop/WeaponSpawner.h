#pragma once
// Throws a weapon pickup: the weapon after the one the player holds (looping back to a configured
// index after the last variant), or a given variant. With saveWeaponToPrefs the choice is saved as
// the player's weapon or pickaxe at once, before the pickup is even picked.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Gathering {
class PickupSpawner;
}
namespace Gameplay::StaticData {
class WeaponStaticData;
}
namespace Gameplay::WeaponSystems {
class Weapon;
}
namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Gameplay::Shop {

class WeaponSpawner final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> pickup;  // the pickup template
  Engine::Ref<Gathering::PickupSpawner> spawner;
  std::vector<Common::ConstantsAndEnums::WeaponId> weaponVariants;
  bool saveWeaponToPrefs = false;
  // The index to continue from once the last variant has been reached.
  Common::DataStructures::NumberVariables::IntReference minimalIndexAfterAllWeaponsSeen;

  // Replaces the factory taken from the service container on creation.
  void Construct(Infrastructure::Factory::IGameFactory* gameFactory) noexcept { _gameFactory = gameFactory; }

  void SpawnWeaponByPlayerLevel();
  void SpawnItemByIdx(int itemIdx);
  [[nodiscard]] int GetItemIdx() const;
  // The saved weapon index + 1, or minimalIndexAfterAllWeaponsSeen when that passes the last variant.
  [[nodiscard]] int SpawnBasedOnWeaponLevel() const;
  // The static data of variant `index` (std::out_of_range outside the variants).
  [[nodiscard]] StaticData::WeaponStaticData& GetWeaponData(int index) const;
  // Fills the template's weapon from the data of variant `index` and saves the index as the
  // player's weapon or pickaxe by its type; a special weapon is not saved.
  void SaveItem(WeaponSystems::Weapon& weapon, int index);

  static void Reflect(Engine::TypeBuilder<WeaponSpawner>& t);

protected:
  void Awake() override;

private:
  Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
};

}  // namespace Gameplay::Shop
