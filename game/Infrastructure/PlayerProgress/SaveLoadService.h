#pragma once
// The save service: the four progress records as JSON text in the process's PrefsStore
// (Engine::Prefs::Store(), looked up on every call). It holds no state and caches nothing: every
// load reads the store again and every save replaces the stored text. Registered at start-up
// under both ISaveLoadService and ILoadSaveSerice, as the same object.
//
// A stored value that cannot be read as its record is not fatal: it is kept aside, exactly as
// stored and whatever its kind, under the record's key followed by ".corrupt" (replacing an older
// copy), one error line names the key, the record's defaults are stored in its place and
// returned. A resource record with a negative amount counts as unreadable (purchases are checked
// against the stock first, so play does not save one). The next load then finds the
// defaults, so the error is logged once.
#include <string_view>

#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Infrastructure::PlayerProgress {

class SaveLoadService final : public ISaveLoadService {
public:
  static constexpr std::string_view PlayerResourcesLegacyKey = PrefsKeys::PlayerResourcesLegacy;
  static constexpr std::string_view PlayerResourcesKey = PrefsKeys::PlayerResources;
  static constexpr std::string_view WorldTriggers = PrefsKeys::WorldTriggers;
  static constexpr std::string_view UpgradeLevels = PrefsKeys::UpgradeLevels;
  static constexpr std::string_view PermanentTimers = PrefsKeys::PermanentTimers;
  // Appended to a record's key to keep an unreadable text aside.
  static constexpr std::string_view CorruptSuffix = ".corrupt";
  // The amount of every resource kind in a new game.
  static constexpr int DefaultResourceAmount = 0;

  void SaveResources(const Gameplay::Gathering::Resources& resources) override;
  // The saved text of a resources record, in a buffer reused by the next call.
  [[nodiscard]] static std::string_view ResourcesJson(const Gameplay::Gathering::Resources& resources);
  void SaveWorldTriggers(const Gameplay::Tutorial::WorldTriggers& worldTriggers) override;
  void SaveUpgradeLevels(const Gameplay::Shop::UpgradeLevels& upgradeLevels) override;
  void SavePermanentTimers(const PlayerProgress::PermanentTimers& permanentTimers) override;

  // The current record if stored; else the legacy record converted, saved under the current key
  // (the legacy key is left as it was and is never read again); else six DefaultResourceAmount.
  [[nodiscard]] Gameplay::Gathering::Resources LoadResources() override;
  [[nodiscard]] Gameplay::Tutorial::WorldTriggers LoadWorldTriggers() override;
  [[nodiscard]] Gameplay::Shop::UpgradeLevels LoadUpgradeLevels() override;
  [[nodiscard]] PlayerProgress::PermanentTimers LoadPermanentTimers() override;
};

}  // namespace Infrastructure::PlayerProgress
