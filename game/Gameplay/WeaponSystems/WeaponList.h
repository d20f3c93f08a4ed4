#pragma once
// Every weapon static data asset in one list, for designers (the one asset of its kind under
// GlobalConfigs). The game looks weapons up by id instead (WeaponIdHelper, the static data
// service); FetchWeapons() refreshes the list after weapons are added or removed.
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::StaticData {
class WeaponStaticData;
}

namespace Gameplay::WeaponSystems {

class WeaponList final : public Engine::DataAsset {
public:
  std::vector<Engine::Ref<StaticData::WeaponStaticData>> weaponList;

  // The global configuration asset of the current asset database; null without one.
  [[nodiscard]] static WeaponList* Instance();

  // Replaces the list with every weapon static data asset of the weapons folder, in path order.
  // Without a current asset database the list is left as it is and an error is logged.
  void FetchWeapons();

  static void Reflect(Engine::TypeBuilder<WeaponList>& t);
};

}  // namespace Gameplay::WeaponSystems
