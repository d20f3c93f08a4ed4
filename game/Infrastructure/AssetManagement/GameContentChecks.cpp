// Content rules the loader cannot know: every pickup template a spawner or the catalogue throws
// carries a Pickup, and every weapon id a character or spawner equips has weapon data. They run
// with `chopsaurus validate-content` and before every `play`, so a fault is named before it bites.
#include <set>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Shop/ItemSpawner.h"
#include "game/Gameplay/Shop/WeaponSpawner.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/EquipmentEnemy.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCAggressor.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCGatherer.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Infrastructure/AssetManagement/ContentFaultPath.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactory.h"

namespace Infrastructure::AssetManagement {
namespace {

using Common::ConstantsAndEnums::WeaponId;

// Holds what the rules need during one run: the weapon ids that have data, and the list that
// faults are added to. The methods report and carry on, so one run can name many faults.
class Checker {
public:
  // Collects the known weapon ids up front, so each later weapon test is a set lookup. The folder
  // comes from the catalogue when there is one and its `weapons` is not empty, otherwise from
  // WeaponStaticData.
  Checker(Engine::AssetDatabase& database, std::vector<Engine::ContentError>& faults) : _db(database), _faults(faults) {
    std::string folder(Gameplay::StaticData::WeaponStaticData::Folder);
    if (auto* catalogue = _db.GlobalConfig<Factory::AssetReferences>(); catalogue && !catalogue->weapons.empty())
      folder = catalogue->weapons;
    _weaponsFolder = folder;
    // Only data in this folder and below counts; weapon data lying elsewhere leaves its id
    // unknown. Two assets with the same id count as one.
    for (auto* data : _db.LoadAllFolder<Gameplay::StaticData::WeaponStaticData>(folder))
      _weaponIds.insert(data->weaponId);
  }

  void Pickup(const Engine::Component& owner, const char* type, const Engine::GameObject* pickup) {
    // An unset pickup reference passes; only a template that is set and lacks a Pickup is a fault.
    if (!pickup || pickup->GetComponentInChildren<Gameplay::Gathering::Pickup>(true)) return;
    Fault(owner, ComponentFieldPath(owner, type, "pickup"),
          _db.PathOf(*pickup) + " has no Pickup: nothing could be picked up");
  }

  void Weapon(const Engine::Component& owner, const char* type, const char* field, WeaponId id) {
    // None stands for no weapon and needs no data.
    if (id == WeaponId::None || _weaponIds.contains(id)) return;
    Fault(owner, ComponentFieldPath(owner, type, field),
          "weapon " + Engine::EnumToString(id) + " has no weapon data in " + _weaponsFolder);
  }
  // Each entry is tested by itself, so an id without data that is listed twice gives two faults.
  // The path names the list and not the position in it; the message names the weapon.
  void Weapons(const Engine::Component& owner, const char* type, const char* field, const std::vector<WeaponId>& ids) {
    for (WeaponId id : ids) Weapon(owner, type, field, id);
  }

  void Fault(const Engine::Object& inside, std::string path, std::string message) {
    _faults.push_back({_db.PathOf(inside) + ".json", std::move(path), std::move(message)});
  }

  Engine::AssetDatabase& db() { return _db; }

private:
  Engine::AssetDatabase& _db;
  std::vector<Engine::ContentError>& _faults;
  // Kept for the fault message, so it names the folder that was really searched.
  std::string _weaponsFolder;
  std::set<WeaponId> _weaponIds;
};

// Goes through the templates one by one, picking out the components that refer to pickups or
// weapons, then looks at the catalogue's own pickups. Components are found by dynamic type, so one
// derived from a type below is checked too, and reported under the base type's name.
void CheckTemplates(const ContentWalk& walk, std::vector<Engine::ContentError>& faults) {
  using namespace Gameplay::Shop;
  using namespace Gameplay::WeaponSystems;
  Engine::AssetDatabase& database = walk.database();
  Checker check(database, faults);
  // Each of these tables belongs with the InTemplate call of the same type. InTemplate trusts the
  // table and keeps the result of its cast, so a table for another type could put null pointers in
  // the list, which the loops below dereference.
  const auto itemSpawners = walk.Matches<ItemSpawner>();
  const auto weaponSpawners = walk.Matches<WeaponSpawner>();
  const auto players = walk.Matches<EquipmentPlayer>();
  const auto gatherers = walk.Matches<EquipmentNPCGatherer>();
  const auto aggressors = walk.Matches<EquipmentNPCAggressor>();
  const auto enemies = walk.Matches<EquipmentEnemy>();
  for (std::size_t t = 0; t < walk.Templates().size(); ++t) {
    for (auto* c : walk.InTemplate<ItemSpawner>(t, itemSpawners)) check.Pickup(*c, "ItemSpawner", c->pickup.Get());
    for (auto* c : walk.InTemplate<WeaponSpawner>(t, weaponSpawners)) {
      check.Pickup(*c, "WeaponSpawner", c->pickup.Get());
      check.Weapons(*c, "WeaponSpawner", "weaponVariants", c->weaponVariants);
    }
    for (auto* c : walk.InTemplate<EquipmentPlayer>(t, players)) {
      check.Weapons(*c, "EquipmentPlayer", "weaponVariants", c->weaponVariants);
      check.Weapons(*c, "EquipmentPlayer", "pickaxeVariants", c->pickaxeVariants);
      check.Weapon(*c, "EquipmentPlayer", "playerKickWeapon", c->playerKickWeapon);
    }
    for (auto* c : walk.InTemplate<EquipmentNPCGatherer>(t, gatherers)) {
      check.Weapons(*c, "EquipmentNPCGatherer", "weaponVariants", c->weaponVariants);
      check.Weapons(*c, "EquipmentNPCGatherer", "pickaxeVariants", c->pickaxeVariants);
    }
    for (auto* c : walk.InTemplate<EquipmentNPCAggressor>(t, aggressors))
      check.Weapons(*c, "EquipmentNPCAggressor", "weaponVariants", c->weaponVariants);
    // An enemy with `weaponData` set is passed over; its `weaponToEquip` is tested only when that
    // reference is empty.
    for (auto* c : walk.InTemplate<EquipmentEnemy>(t, enemies))
      if (!c->weaponData) check.Weapon(*c, "EquipmentEnemy", "weaponToEquip", c->weaponToEquip);
  }

  // The catalogue's pooled pickups (the visuals that follow them carry none).
  if (auto* catalogue = database.GlobalConfig<Factory::AssetReferences>()) {
    const auto pooled = Factory::GameFactory::PooledPickupTemplates(*catalogue);
    // Pickups come first in the list and their visuals after them, so the count marks where to
    // stop. The size test covers a list shorter than that.
    for (std::size_t i = 0; i < pooled.size() && i < Factory::GameFactory::PickupTemplateCount; ++i) {
      const Engine::GameObject* pickup = pooled[i].Get();
      // Empty slots are skipped. The fault is placed in the catalogue with no field path, so the
      // message has to name the template.
      if (pickup && !pickup->GetComponentInChildren<Gameplay::Gathering::Pickup>(true))
        check.Fault(*catalogue, "", database.PathOf(*pickup) + " is pooled as a pickup but has no Pickup");
    }
  }
}

// The flag's value carries nothing: initialising it is what makes the registration run at
// start-up.
const bool kGameChecksRegistered = [] {
  RegisterGameContentCheck(CheckTemplates);
  return true;
}();

}  // namespace
}  // namespace Infrastructure::AssetManagement
