/*
 * Turns linear progress into eased progress with one closed formula per curve and no stored state.
 * Evaluate settles the end points first, so the formulas only see t strictly between 0 and 1. The
 * polynomial and bounce curves share the helpers below, while the rest are written out in the
 * switch. In-out curves squeeze two halves into one range and meet at 0.5.
 */
#include "engine/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack ends on BackC3 - BackC1 = 1.
constexpr float BackC3 = BackC1 + 1.0f;
// With the factor 10 * t in the sine, one full swing takes 0.3 of the progress; ElasticC5 with 20
// * t gives 0.225.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

float Pow(float x, int n) noexcept {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// Polynomial family of degree n: t^n, its mirror, and the two halves joined at 0.5.
float InPow(float t, int n) noexcept {
  return Pow(t, n);
}
float OutPow(float t, int n) noexcept {
  return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) noexcept {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four arcs of the same parabola, each shifted to its own lowest point and lifted less far from 1
// than the last. They join at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second starts from 0.25 + 0.75 = 1.
float OutBounce(float t) noexcept {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) noexcept {
  // The end points are exact for every curve; returning them directly avoids 1 - 1e-8 style
  // rounding (cos(pi/2), 2^-10) leaking into "exact end value" guarantees.
  if (!(t > 0.0f)) return 0.0f;  // also maps NaN to 0
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // The early returns keep t below 1, so the root never gets a negative argument.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
      return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack:
      return 1.0f + BackC3 * Pow(t - 1.0f, 3) + BackC1 * Pow(t - 1.0f, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2.0f * t, 2) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                      : (Pow(2.0f * t - 2.0f, 2) * ((BackC2 + 1.0f) * (2.0f * t - 2.0f) + BackC2) + 2.0f) / 2.0f;
    case Ease::InElastic:
      // The offset 10.75 puts the sine at -1 when t reaches 1, so the negated product arrives at
      // 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticC4);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticC4) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                 : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f + 1.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

}  // namespace Engine
