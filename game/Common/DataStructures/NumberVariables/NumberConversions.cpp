/*
 * Converts floating-point numbers to int and to text; rounding settles the whole number first and
 * then passes through TruncateToInt for its range checks.
 */
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Common::DataStructures::NumberVariables {

int TruncateToInt(double value) noexcept {
  // NaN fails both comparisons below, so it must be caught before the cast.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int RoundHalfToEvenToInt(double value) noexcept {
  if (!std::isfinite(value)) return TruncateToInt(value);
  // Floor also works for negatives: -2.5 gives below -3 and fraction 0.5; -3 is odd, so the result
  // is -2.
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5)
    rounded = below + 1.0;
  else if (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)
    rounded = below + 1.0;
  return TruncateToInt(rounded);
}

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return fmt::format("{}", value);
}

}  // namespace Common::DataStructures::NumberVariables
