/*
 * Implements checked access, comparison, scaling and in-place arithmetic for the six-amount
 * record. Access by index or kind goes through CheckedIndex, which throws before an element is
 * touched. Sums and integer products wrap through unsigned arithmetic, while float scaling
 * saturates in ScaledAmount, so the two paths treat overflow differently. The ordering operators
 * share AllHold and form only a partial order.
 */
#include "game/Gameplay/Gathering/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace Gameplay::Gathering {

namespace {

using Common::ConstantsAndEnums::PickupType;

// Two's-complement wrap, as the game's amounts have always behaved; signed overflow would be UB.
[[nodiscard]] constexpr std::int32_t Wrap(std::uint32_t bits) noexcept {
  // For example, 2147483647 + 1 is 2147483648 as unsigned bits and comes back as -2147483648.
  return static_cast<std::int32_t>(bits);
}
[[nodiscard]] constexpr std::uint32_t Bits(std::int32_t value) noexcept {
  return static_cast<std::uint32_t>(value);
}

[[nodiscard]] int CheckedIndex(int index) {
  if (index < 0 || index >= Resources::Lenght)
    throw std::out_of_range("Resources index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(Resources::Lenght - 1));
  return index;
}

[[nodiscard]] int CheckedIndex(PickupType type) {
  // GetIndex reports an unsupported kind as -1, which must be caught here before it is used as an
  // array index.
  const int index = Resources::GetIndex(type);
  if (index < 0) throw std::out_of_range("Resources hold no amount of kind " + std::to_string(static_cast<int>(type)));
  return index;
}

// The product truncated toward zero. Out-of-range products saturate and NaN gives 0, so a wild
// factor cannot reach the undefined float-to-int conversion.
[[nodiscard]] std::int32_t ScaledAmount(std::int32_t amount, float factor) noexcept {
  // The amount passes through float, which is exact only up to 2^24: 16777217 scaled by 1 becomes
  // 16777216. Small cases truncate, so 7 * 0.5 = 3.5 gives 3 and -7 * 0.5 gives -3.
  const float product = static_cast<float>(amount) * factor;
  if (std::isnan(product)) return 0;
  constexpr float lowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());  // exactly -2^31
  constexpr float beyond = -lowest;                                                       // 2^31
  if (product <= lowest) return std::numeric_limits<std::int32_t>::min();
  // The int maximum, 2^31 - 1, has no exact float form, so the bound is 2^31 itself and equality
  // must saturate too.
  if (product >= beyond) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(product);
}

template <class Relation>
[[nodiscard]] bool AllHold(const Resources& a, const Resources& b, Relation relation) noexcept {
  for (int i = 0; i < Resources::Lenght; ++i)
    if (!relation(a.values[i], b.values[i])) return false;
  return true;
}

}  // namespace

std::int32_t& Resources::operator[](int index) {
  return values[CheckedIndex(index)];
}
std::int32_t Resources::operator[](int index) const {
  return values[CheckedIndex(index)];
}
std::int32_t& Resources::operator[](PickupType type) {
  return values[CheckedIndex(type)];
}
std::int32_t Resources::operator[](PickupType type) const {
  return values[CheckedIndex(type)];
}

bool Resources::IsZero() const noexcept {
  return std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v == 0; });
}

bool Resources::IsEqual(const Resources& b) const noexcept {
  return values == b.values;
}

bool Resources::AtLeastOneHigher(const Resources& b) const noexcept {
  // Weaker than operator>, which needs all six higher: 2,1,1,1,1,1 against all ones is true here
  // but false there.
  return *this >= b && !IsEqual(b);
}

void Resources::Multiply(int index, float factor) {
  std::int32_t& amount = values[CheckedIndex(index)];
  amount = ScaledAmount(amount, factor);
}

void Resources::Multiply(PickupType type, float factor) {
  // CheckedIndex returns an int, so this calls the index overload and does not recurse.
  Multiply(CheckedIndex(type), factor);
}

void Resources::MultiplyCommon(float factor) noexcept {
  for (int i = 0; i < 3; ++i) values[i] = ScaledAmount(values[i], factor);
}

Resources& Resources::operator+=(const Resources& b) noexcept {
  for (int i = 0; i < Lenght; ++i) values[i] = Wrap(Bits(values[i]) + Bits(b.values[i]));
  return *this;
}

Resources& Resources::operator-=(const Resources& b) noexcept {
  for (int i = 0; i < Lenght; ++i) values[i] = Wrap(Bits(values[i]) - Bits(b.values[i]));
  return *this;
}

Resources& Resources::operator*=(std::int32_t factor) noexcept {
  // The low 32 bits of a product are the same for signed and unsigned operands, so negative
  // factors work: -3 * 2 still gives -6.
  for (auto& v : values) v = Wrap(Bits(v) * Bits(factor));
  return *this;
}

bool operator>(const Resources& a, const Resources& b) noexcept {
  return AllHold(a, b, std::greater<>{});
}
bool operator<(const Resources& a, const Resources& b) noexcept {
  return AllHold(a, b, std::less<>{});
}
bool operator>=(const Resources& a, const Resources& b) noexcept {
  return AllHold(a, b, std::greater_equal<>{});
}
bool operator<=(const Resources& a, const Resources& b) noexcept {
  return AllHold(a, b, std::less_equal<>{});
}

}  // namespace Gameplay::Gathering
