/*
 * Keeps progress values as integers in the store and holds no copy: getters read it on each call,
 * with a default for a missing key, and setters share one helper.
 */
#include "game/Infrastructure/PlayerProgress/Statistics.h"

#include <string_view>

#include "engine/Store/Prefs.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Infrastructure::PlayerProgress {

namespace {

// Save must follow SetInt so that it covers the new value; setting two statistics therefore costs
// two saves.
void WriteDurably(std::string_view key, int value) {
  auto& store = Engine::Prefs::Store();
  store.SetInt(key, value);
  store.Save();
}

}  // namespace

int Statistics::PlayerLevel() {
  return Engine::Prefs::Store().GetInt(PrefsKeys::PlayerLevel, 1);
}

void Statistics::SetPlayerLevel(int value) {
  WriteDurably(PrefsKeys::PlayerLevel, value);
}

int Statistics::CurrentLevelNumber() {
  return Engine::Prefs::Store().GetInt(PrefsKeys::CurrentLevelNumber, 0);
}

void Statistics::SetCurrentLevelNumber(int value) {
  WriteDurably(PrefsKeys::CurrentLevelNumber, value);
}

bool Statistics::AllLevelsCompleted() {
  return Engine::Prefs::Store().GetInt(PrefsKeys::AllLevelsCompleted, 0) == 1;
}

void Statistics::SetAllLevelsCompleted(bool value) {
  WriteDurably(PrefsKeys::AllLevelsCompleted, value ? 1 : 0);
}

}  // namespace Infrastructure::PlayerProgress
