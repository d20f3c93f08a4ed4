#pragma once
// Weapon static data by weapon id, for the game factory and the equipment that asks it for weapons.
#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Infrastructure/Services/IService.h"

namespace Gameplay::StaticData {

class WeaponStaticData;

class IStaticDataService : public virtual Infrastructure::Services::IService {
public:
  // Loads every weapon static data asset of the weapons folder, keyed by its weaponId; when two
  // assets share an id, the first one loaded stays. Loading again starts over.
  virtual void Load() = 0;
  // Never null. An id that was not loaded is a programming error: std::out_of_range naming it.
  [[nodiscard]] virtual WeaponStaticData& GetWeaponData(Common::ConstantsAndEnums::WeaponId weaponId) const = 0;
};

}  // namespace Gameplay::StaticData
