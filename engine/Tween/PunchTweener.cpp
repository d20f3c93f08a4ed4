#include "engine/Tween/PunchTweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

PunchTweener::PunchTweener(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato, float elasticity)
    : TweenCore(duration, Ease::OutQuad),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _halfSwings(static_cast<float>(std::max(2, static_cast<int>(static_cast<float>(vibrato) * _duration)))),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

glm::vec3 PunchTweener::OffsetAt(float p) const noexcept {
  if (p <= 0.0f || p >= 1.0f) return glm::vec3(0.0f);
  // A whole number of half-swings puts the wave back on zero at p = 1; the linear fade makes
  // each swing smaller than the last.
  float wave = std::sin(std::numbers::pi_v<float> * _halfSwings * p);
  if (wave < 0.0f) wave *= _elasticity;
  return _punch * (wave * (1.0f - p));
}

void PunchTweener::Startup() {
  _start = _getter ? _getter() : glm::vec3(0.0f);
}

void PunchTweener::Apply(int loop, float loopTime) {
  if (TargetGone()) {
    Kill(false);
    return;
  }
  if (!_setter) return;
  const float p = Progress(loop, loopTime);
  if (p <= 0.0f || p >= 1.0f) {
    _setter(_start);  // exact: a punch always returns to where it began
  } else {
    _setter(_start + OffsetAt(p));
  }
}

void PunchTweener::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  _getter = nullptr;
  _setter = nullptr;
}

}  // namespace Engine
