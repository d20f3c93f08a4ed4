/*
 * Widens floats for saving and scales a list of weights to shares of their sum.
 */
#include "game/Common/DataExtensions.h"

#include <charconv>
#include <cmath>

namespace Common::DataExtensions {

namespace Detail {

double WidenForText(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, written.ptr, widened);
  return widened;
}

}  // namespace Detail

void NormalizeValues(std::vector<float>& values) {
  float sum = 0.0f;
  for (float value : values)
    if (!std::isnan(value)) sum += value;
  // Written as a negation so that a NaN sum, from infinities of both signs, also lands here.
  // Otherwise 1 and 3 sum to 4 and become 0.25 and 0.75.
  if (!(sum > 0.0f)) {
    for (float& value : values) value = 1.0f;
    return;
  }
  for (float& value : values) value /= sum;
}

}  // namespace Common::DataExtensions
