#pragma once
// What the levels need of the world's progress: the live world-trigger record (read by portals,
// written by the loading state and by level clears), its save, and the saved level of an upgrade
// track. The default implementation is the game's own: the tutorial stages' record
// (TutorialStages::Triggers, loaded from the save on first use) and UpgradeLevels::Level.
#include <optional>
#include <string_view>

#include "engine/Core/Event.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"

namespace Gameplay::Levels {

class IWorldProgress {
public:
  virtual ~IWorldProgress() = default;
  // The one live record; changes are kept until SaveWorldTriggers().
  [[nodiscard]] virtual Tutorial::WorldTriggers& WorldTriggers() = 0;
  virtual void SaveWorldTriggers() = 0;
  // The saved level of an upgrade track (0 in a new game), read from the save on every call.
  [[nodiscard]] virtual int UpgradeLevel(Common::ConstantsAndEnums::LevelType type) = 0;
};

class WorldProgress {
public:
  WorldProgress() = delete;

  // The installed implementation, or the game's own.
  [[nodiscard]] static IWorldProgress& Get();
  // Installs another implementation (the tutorial stages, a test fake); null restores the default.
  static void Install(IWorldProgress* progress) noexcept { _installed = progress; }

  // The flag of the record named `flagName`; empty when no flag has that name.
  [[nodiscard]] static std::optional<bool> Flag(const Tutorial::WorldTriggers& record, std::string_view flagName);
  // Sets the named flag; false when no flag has that name.
  static bool SetFlag(Tutorial::WorldTriggers& record, std::string_view flagName, bool value);

  // Raised after a level's clear condition is met (the level's name).
  static inline Engine::Event<Common::ConstantsAndEnums::LevelName> OnLevelCleared;

private:
  static inline IWorldProgress* _installed = nullptr;
};

}  // namespace Gameplay::Levels
