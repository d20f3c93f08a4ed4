#pragma once
// The device's vibration motor. The desktop build has none, so a recorder stands in: tests read
// what would have been played.
#include <vector>

#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"

namespace Harbinvale {

class IHaptics {
public:
  virtual ~IHaptics() = default;
  virtual void Play(Common::ConstantsAndEnums::MyHapticTypes type) = 0;
};

class RecordingHaptics final : public IHaptics {
public:
  void Play(Common::ConstantsAndEnums::MyHapticTypes type) override { played.push_back(type); }
  [[nodiscard]] int Count(Common::ConstantsAndEnums::MyHapticTypes type) const {
    int n = 0;
    for (auto t : played) n += t == type ? 1 : 0;
    return n;
  }
  std::vector<Common::ConstantsAndEnums::MyHapticTypes> played;
};

}  // namespace Harbinvale
