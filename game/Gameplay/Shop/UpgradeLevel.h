#pragma once
// The operations on the saved upgrade levels. Each one loads a fresh record through the save
// service, so callers never hold a stale copy. Raising Forest or BattleZone also sets the matching
// hub gate's saved stage to min(level, 8).
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"

namespace Infrastructure::PlayerProgress {
class ILoadSaveSerice;
class ISaveLoadService;
}  // namespace Infrastructure::PlayerProgress

namespace Gameplay::Shop {

class UpgradeLevel {
public:
  UpgradeLevel() = delete;

  // The hub gates show at most this many stages.
  static constexpr int MaxGateStage = 8;

  [[nodiscard]] static int LoadLevel(Common::ConstantsAndEnums::LevelType type,
                                     Infrastructure::PlayerProgress::ILoadSaveSerice& loadService);
  [[nodiscard]] static int LoadLevel(Common::ConstantsAndEnums::LevelName levelName,
                                     Infrastructure::PlayerProgress::ILoadSaveSerice& loadService);
  // Forest, Mountains, TRexIsland and BattleZone have a track; any other level is std::out_of_range
  // naming "levelName".
  [[nodiscard]] static Common::ConstantsAndEnums::LevelType GetLevelType(
      Common::ConstantsAndEnums::LevelName levelName);
  // Adds one, saves, logs "Upgrade {type}: {n}" and raises ProgressEvents::LevelRaised. The
  // track's WorldLevel mirror is the caller's to raise.
  static void IncreaseLevel(Common::ConstantsAndEnums::LevelType type,
                            Infrastructure::PlayerProgress::ISaveLoadService& saveLoadService);
  // Sets the level to 0 (Forest also puts its gate's stage back to 0), saves and raises
  // ProgressEvents::LevelReset.
  static void ResetLevel(Common::ConstantsAndEnums::LevelType type,
                         Infrastructure::PlayerProgress::ISaveLoadService& saveLoadService);

  // ---- through the game's registered save service
  [[nodiscard]] static int Level(Common::ConstantsAndEnums::LevelType type);
  // IncreaseLevel, then the track's WorldLevel mirror (when one is loaded) is raised with it.
  static void Raise(Common::ConstantsAndEnums::LevelType type);
};

}  // namespace Gameplay::Shop
