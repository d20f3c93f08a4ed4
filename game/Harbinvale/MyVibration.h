#pragma once
// The one way game code asks for a vibration. Players may switch vibration off in the settings;
// the device behind it is replaceable (tests install a recorder).
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"

namespace Harbinvale {

class IHaptics;

class MyVibration {
public:
  // Plays `type` unless vibration is switched off in the settings.
  static void Haptic(Common::ConstantsAndEnums::MyHapticTypes type);
  // The device played on; null restores the process's default recorder.
  static void SetDevice(IHaptics* device) noexcept;
  [[nodiscard]] static IHaptics& Device() noexcept;
};

}  // namespace Harbinvale
