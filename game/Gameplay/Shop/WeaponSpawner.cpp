/*
 * Chooses a weapon variant, optionally records it as the player's, and throws it out as a pickup.
 * SpawnWeaponByPlayerLevel derives the index from the saved weapon and passes it to
 * SpawnItemByIdx, which can also be called directly with an index. Both routes read the variant's
 * data through the game factory, so Awake or Construct must have supplied one before the first
 * spawn.
 */
#include "game/Gameplay/Shop/WeaponSpawner.h"

#include <stdexcept>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Shop {

using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::WeaponType;
using WeaponSystems::EquipmentPlayer;

void WeaponSpawner::Awake() {
  // A factory already given through Construct is kept. If the pointer is still null after this,
  // GetWeaponData throws std::logic_error.
  if (_gameFactory) return;
  _gameFactory = Infrastructure::Services::ServiceContext::TryGet<Infrastructure::Factory::IGameFactory>();
}

int WeaponSpawner::SpawnBasedOnWeaponLevel() const {
  const int saved = EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player);
  // With five variants, a saved index of 3 gives 4, while a saved 4 gives 5, which equals the
  // count, so the configured index is used instead.
  if (saved + 1 == static_cast<int>(weaponVariants.size())) return minimalIndexAfterAllWeaponsSeen.Value();
  return saved + 1;
}

int WeaponSpawner::GetItemIdx() const {
  return SpawnBasedOnWeaponLevel();
}

void WeaponSpawner::SpawnWeaponByPlayerLevel() {
  // The index is computed before SpawnItemByIdx can save a new one. With saveWeaponToPrefs off,
  // repeated calls keep choosing from the same saved index until something else changes it.
  SpawnItemByIdx(SpawnBasedOnWeaponLevel());
}

StaticData::WeaponStaticData& WeaponSpawner::GetWeaponData(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= weaponVariants.size())
    throw std::out_of_range("WeaponSpawner: no weapon variant " + std::to_string(index));
  if (!_gameFactory) throw std::logic_error("WeaponSpawner: no game factory");
  return _gameFactory->GetWeaponData(weaponVariants[static_cast<std::size_t>(index)]);
}

void WeaponSpawner::SaveItem(WeaponSystems::Weapon& weapon, int index) {
  // Looked up first, so a bad index throws before the weapon has been altered.
  const StaticData::WeaponStaticData& data = GetWeaponData(index);
  weapon.weaponId = data.weaponId;
  weapon.weaponType = data.weaponType;
  weapon.damageFormula = data.damage;
  weapon.criticalChance = data.criticalChance;
  weapon.damageParticle = data.hitFx;
  weapon.isIgnoringArmor = data.isIgnoringArmor;
  // The flag is the weapon's own and is not copied from the data. The test comes after the
  // copying, so a special weapon still receives its stats.
  if (weapon.isWeaponSpecial) return;
  if (weapon.weaponType == WeaponType::Pickaxe)
    EquipmentPlayer::SavePickaxe(TargetType::Player, index);
  else if (weapon.weaponType == WeaponType::Weapon)
    EquipmentPlayer::SaveWeapon(TargetType::Player, index);
}

void WeaponSpawner::SpawnItemByIdx(int itemIdx) {
  StaticData::WeaponStaticData& data = GetWeaponData(itemIdx);
  WeaponSystems::Weapon* weapon = data.weaponPrefab.Get();
  Gathering::PickupSpawner* pickupSpawner = spawner.Get();
  const Engine::GameObject* pickupTemplate = pickup.Get();
  // Leaves before SaveItem, so a spawn that cannot happen does not change the saved weapon either.
  if (!weapon || !pickupSpawner || !pickupTemplate) return;
  // The weapon is the prefab's own, so its stats are written into the template. This happens
  // before the template's object is handed to the pickup spawner below.
  if (saveWeaponToPrefs) SaveItem(*weapon, itemIdx);
  StartCoroutine(pickupSpawner->SpawnResources(1, *pickupTemplate, transform()->position(), 1, 1, transform(),
                                               weapon->gameObject()));
}

void WeaponSpawner::Reflect(Engine::TypeBuilder<WeaponSpawner>& t) {
  t.Base<Engine::Behaviour>()
      .Field("pickup", &WeaponSpawner::pickup)
      .Field("spawner", &WeaponSpawner::spawner)
      .Field("weaponVariants", &WeaponSpawner::weaponVariants)
      .Field("saveWeaponToPrefs", &WeaponSpawner::saveWeaponToPrefs)
      .Field("minimalIndexAfterAllWeaponsSeen", &WeaponSpawner::minimalIndexAfterAllWeaponsSeen)
      .Method("SpawnWeaponByPlayerLevel", &WeaponSpawner::SpawnWeaponByPlayerLevel)
      .Method("SpawnItemByIdx", &WeaponSpawner::SpawnItemByIdx);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::WeaponSpawner, "WeaponSpawner")
