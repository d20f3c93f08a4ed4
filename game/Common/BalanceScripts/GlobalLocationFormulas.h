#pragma once
// The location formula tables of every location, one global configuration asset. Init() runs once
// at start-up; spawners and lootboxes then ask for the current level's table.
#include <functional>
#include <map>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Common::BalanceScripts {

class LocationFormulas;

class GlobalLocationFormulas final : public Engine::DataAsset {
public:
  std::vector<Engine::Ref<LocationFormulas>> locations;

  // The single asset under GlobalConfigs (loaded on first use); null without one.
  [[nodiscard]] static GlobalLocationFormulas* Instance();

  // Initialises each location in order and indexes it by its level name (the first one wins).
  void Init();
  [[nodiscard]] const std::map<ConstantsAndEnums::LevelName, Engine::Ref<LocationFormulas>>& Locations()
      const noexcept {
    return _locations;
  }

  // The level being played; LevelName::None before the first level is built.
  [[nodiscard]] static ConstantsAndEnums::LevelName CurrentLevel();
  [[nodiscard]] bool OverridesAvailable() const;
  // The current level's tables; null when there are none.
  [[nodiscard]] LocationFormulas* GetCurrentLocationFormulas() const;

  // Replaces where CurrentLevel comes from (the registered ICurrentLevelService by default);
  // null restores the default. For tests and tools.
  using CurrentLevelSource = std::function<ConstantsAndEnums::LevelName()>;
  static void SetCurrentLevelSource(CurrentLevelSource source);

  static void Reflect(Engine::TypeBuilder<GlobalLocationFormulas>& t);

private:
  std::map<ConstantsAndEnums::LevelName, Engine::Ref<LocationFormulas>> _locations;
};

}  // namespace Common::BalanceScripts
