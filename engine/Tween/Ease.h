#pragma once
// Easing curves for tweens: the usual Penner set, mapping linear progress in [0, 1] to eased
// progress. Every curve passes exactly through 0 at t = 0 and 1 at t = 1 (so a tween lands on its
// exact end value); Back and Elastic leave [0, 1] in between.
#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for linear progress `t`; `t` is clamped to [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

}  // namespace Engine
