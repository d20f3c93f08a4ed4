#pragma once
// The writing half of the save service. Each save replaces the whole stored record at once; the
// store commits it immediately (write-through), so there is nothing to flush on exit.
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"

namespace Infrastructure::PlayerProgress {

class ISaveLoadService : public virtual ILoadSaveSerice {
public:
  virtual void SaveResources(const Gameplay::Gathering::Resources& resources) = 0;
  virtual void SaveWorldTriggers(const Gameplay::Tutorial::WorldTriggers& worldTriggers) = 0;
  virtual void SaveUpgradeLevels(const Gameplay::Shop::UpgradeLevels& upgradeLevels) = 0;
  virtual void SavePermanentTimers(const PermanentTimers& permanentTimers) = 0;
};

}  // namespace Infrastructure::PlayerProgress
