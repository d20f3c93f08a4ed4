/*
 * Keeps the vibration switch as 1 or 0 in the shared store; the setter leaves out the forced Save
 * that Statistics does.
 */
#include "game/Infrastructure/PlayerProgress/Settings.h"

#include "engine/Store/Prefs.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Infrastructure::PlayerProgress {

bool Settings::VibrationEnabled() {
  return Engine::Prefs::Store().GetInt(PrefsKeys::Vibration, 1) == 1;
}

void Settings::SetVibrationEnabled(bool value) {
  Engine::Prefs::Store().SetInt(PrefsKeys::Vibration, value ? 1 : 0);
}

}  // namespace Infrastructure::PlayerProgress
