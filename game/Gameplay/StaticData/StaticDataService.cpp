/*
 * Keeps a table from weapon id to weapon asset, filled by one folder scan of the current asset
 * database. Load() has to run before GetWeaponData(), which only searches the table and never
 * loads by itself. IsStale() and the remembered database let a caller decide when to load again.
 */
#include "game/Gameplay/StaticData/StaticDataService.h"

#include <stdexcept>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"

namespace Gameplay::StaticData {

using Common::ConstantsAndEnums::WeaponId;

StaticDataService::StaticDataService(std::string weaponsFolder) : _weaponsFolder(std::move(weaponsFolder)) {}

void StaticDataService::Load() {
  _weapons.clear();
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  // Recorded even when null, so a failed load does not leave an earlier database's pointer beside
  // the emptied table.
  _loadedFrom = database;
  if (!database) {
    Engine::Log::Error("StaticDataService: no asset database to load weapon data from " + _weaponsFolder);
    return;
  }
  for (WeaponStaticData* data : database->LoadAllFolder<WeaponStaticData>(_weaponsFolder)) {
    // try_emplace leaves an existing entry alone, so on a repeat `it` points at the first asset.
    auto [it, added] = _weapons.try_emplace(data->weaponId, data);
    if (!added) {
      Engine::Log::Warning("Weapon data " + database->PathOf(*data) + " repeats the weapon id " +
                           Engine::EnumToString(data->weaponId) + " of " + database->PathOf(*it->second.Get()) +
                           "; keeping the first.");
    }
  }
}

WeaponStaticData& StaticDataService::GetWeaponData(WeaponId weaponId) const {
  auto it = _weapons.find(weaponId);
  // An unknown id and an entry whose asset is gone both become null and throw alike.
  WeaponStaticData* data = it == _weapons.end() ? nullptr : it->second.Get();
  if (!data) {
    throw std::out_of_range("No weapon data for weapon id " + Engine::EnumToString(weaponId) + " in " + _weaponsFolder);
  }
  return *data;
}

bool StaticDataService::IsStale() const noexcept {
  if (_weapons.empty()) return true;
  for (const auto& [id, data] : _weapons)
    if (!data) return true;
  return false;
}

}  // namespace Gameplay::StaticData
