#pragma once
// Reads the weapon static data through the current asset database. The folder will come from the
// asset catalogue; until then the creator names it.
#include <map>
#include <string>

#include "engine/Core/Object.h"
#include "game/Gameplay/StaticData/IStaticDataService.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"

namespace Engine {
class AssetDatabase;
}

namespace Gameplay::StaticData {

class StaticDataService final : public IStaticDataService {
public:
  explicit StaticDataService(std::string weaponsFolder = std::string(WeaponStaticData::Folder));

  // Without a current asset database nothing is loaded and an error is logged. A later asset that
  // repeats an id is skipped with a warning naming both files.
  void Load() override;
  [[nodiscard]] WeaponStaticData& GetWeaponData(Common::ConstantsAndEnums::WeaponId weaponId) const override;

  // ---- for the lookups that load on first use
  // The database the last Load() read (null before the first).
  [[nodiscard]] const Engine::AssetDatabase* loadedFrom() const noexcept { return _loadedFrom; }
  // True when Load() found nothing or an asset it loaded has since been destroyed (its database
  // has gone): loading again is needed before the table can be trusted.
  [[nodiscard]] bool IsStale() const noexcept;
  [[nodiscard]] const std::string& weaponsFolder() const noexcept { return _weaponsFolder; }

private:
  std::string _weaponsFolder;
  const Engine::AssetDatabase* _loadedFrom = nullptr;
  std::map<Common::ConstantsAndEnums::WeaponId, Engine::Ref<WeaponStaticData>> _weapons;
};

}  // namespace Gameplay::StaticData
