#pragma once
// The reading half of the save service (the interface name is spelled so throughout the game).
// Each load reads the store again and returns a new record: callers never share one.
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Shop/UpgradeLevels.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"
#include "game/Infrastructure/PlayerProgress/PermanentTimers.h"
#include "game/Infrastructure/Services/IService.h"

namespace Infrastructure::PlayerProgress {

class ILoadSaveSerice : public virtual Services::IService {
public:
  // The saved amounts; migrates the legacy record on first use; six zeros in a new game.
  [[nodiscard]] virtual Gameplay::Gathering::Resources LoadResources() = 0;
  // The saved flags, or a new record with every flag false.
  [[nodiscard]] virtual Gameplay::Tutorial::WorldTriggers LoadWorldTriggers() = 0;
  // The saved levels, or every level 0.
  [[nodiscard]] virtual Gameplay::Shop::UpgradeLevels LoadUpgradeLevels() = 0;
  // The saved start times, or four zeros.
  [[nodiscard]] virtual PermanentTimers LoadPermanentTimers() = 0;
};

}  // namespace Infrastructure::PlayerProgress
