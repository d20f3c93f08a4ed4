/*
 * Forwards haptic requests to the installed device, or to a built-in recorder when none is
 * installed, unless the settings have vibration off.
 */
#include "game/Harbinvale/MyVibration.h"

#include "game/Harbinvale/IHaptics.h"
#include "game/Infrastructure/PlayerProgress/Settings.h"

namespace Harbinvale {

namespace {

// The size is tested on each fetch: 4096 entries stay, 4097 are all dropped.
RecordingHaptics& DefaultDevice() {
  static RecordingHaptics device;
  // A long session would otherwise grow the record without bound.
  if (device.played.size() > 4096) device.played.clear();
  return device;
}

// Not owned: an installed device must outlive its use here, until another or null replaces it.
IHaptics* g_device = nullptr;

}  // namespace

void MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes type) {
  if (!Infrastructure::PlayerProgress::Settings::VibrationEnabled()) return;
  Device().Play(type);
}

void MyVibration::SetDevice(IHaptics* device) noexcept {
  g_device = device;
}

IHaptics& MyVibration::Device() noexcept {
  return g_device ? *g_device : DefaultDevice();
}

}  // namespace Harbinvale
