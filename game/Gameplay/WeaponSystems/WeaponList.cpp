/*
 * Fills a list asset from the weapon static data folder of the current asset database. Instance
 * finds the list through that same database, and Reflect registers FetchWeapons as a method so
 * that it can be reached by name.
 */
#include "game/Gameplay/WeaponSystems/WeaponList.h"

#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"

namespace Gameplay::WeaponSystems {

WeaponList* WeaponList::Instance() {
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  return database ? database->GlobalConfig<WeaponList>() : nullptr;
}

void WeaponList::FetchWeapons() {
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  if (!database) {
    Engine::Log::Error("WeaponList: no asset database to fetch weapons from");
    return;
  }
  // Cleared only after the database check, so a failed fetch keeps the old entries; without
  // clearing, a second fetch would list each weapon twice.
  weaponList.clear();
  for (StaticData::WeaponStaticData* data :
       database->LoadAllFolder<StaticData::WeaponStaticData>(StaticData::WeaponStaticData::Folder))
    weaponList.emplace_back(data);
}

void WeaponList::Reflect(Engine::TypeBuilder<WeaponList>& t) {
  t.Base<Engine::DataAsset>()
      .Field("weaponList", &WeaponList::weaponList)
      .Method("FetchWeapons", &WeaponList::FetchWeapons);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::WeaponList, "WeaponList")
