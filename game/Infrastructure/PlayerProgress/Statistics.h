#pragma once
// The player's overall progress counters. Each setter writes its key and then forces the store
// to disk (PrefsStore::Save, a checkpoint of a few milliseconds): call them at level ends, not
// every frame.
namespace Infrastructure::PlayerProgress {

class Statistics {
public:
  Statistics() = delete;

  // "Level", 1 in a new game.
  [[nodiscard]] static int PlayerLevel();
  static void SetPlayerLevel(int value);
  // "CurrentLevelNumber", 0 in a new game.
  [[nodiscard]] static int CurrentLevelNumber();
  static void SetCurrentLevelNumber(int value);
  // "AllLevelsCompleted": true only when the stored integer is 1; written as 1 or 0.
  [[nodiscard]] static bool AllLevelsCompleted();
  static void SetAllLevelsCompleted(bool value);
};

}  // namespace Infrastructure::PlayerProgress
