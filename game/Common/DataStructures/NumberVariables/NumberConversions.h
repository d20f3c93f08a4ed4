#pragma once
// The two float-to-int rules every reference kind uses, and the text form of a number.
// Out-of-range values saturate at the int limits and NaN becomes 0 (a plain cast would be
// undefined behaviour there).
#include <string>

namespace Common::DataStructures::NumberVariables {

// Drops the fraction: 2.9 -> 2, -2.9 -> -2.
[[nodiscard]] int TruncateToInt(double value) noexcept;
// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
[[nodiscard]] int RoundHalfToEvenToInt(double value) noexcept;
// Shortest text that reads back as the same float: 3 -> "3", 2.5 -> "2.5".
[[nodiscard]] std::string FormatFloat(float value);

}  // namespace Common::DataStructures::NumberVariables
