#pragma once
// Player settings kept in the store.
namespace Infrastructure::PlayerProgress {

class Settings {
public:
  Settings() = delete;

  // True when the integer under "Vibration" is 1; a missing key reads as 1, so a new game vibrates.
  [[nodiscard]] static bool VibrationEnabled();
  static void SetVibrationEnabled(bool value);
};

}  // namespace Infrastructure::PlayerProgress
