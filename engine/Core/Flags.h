#pragma once
// Bit-flag enumerations: one set of operators for every enum that opts in with ENGINE_FLAGS(E)
// (at global scope, beside its ENGINE_ENUM_NAMES). The operators are constrained templates, so an
// enum that has not opted in gets none of them.
#include <type_traits>

namespace Engine {

template <class E>
inline constexpr bool kIsFlagEnum = false;

template <class E>
concept FlagEnum = std::is_enum_v<E> && kIsFlagEnum<E>;

template <FlagEnum E>
[[nodiscard]] constexpr std::underlying_type_t<E> FlagBits(E value) noexcept {
  return static_cast<std::underlying_type_t<E>>(value);
}

// True when every bit of `flag` is set in `value` (so every value has the empty flag).
template <FlagEnum E>
[[nodiscard]] constexpr bool HasFlag(E value, E flag) noexcept {
  return (FlagBits(value) & FlagBits(flag)) == FlagBits(flag);
}

}  // namespace Engine

template <Engine::FlagEnum E>
[[nodiscard]] constexpr E operator|(E a, E b) noexcept {
  return static_cast<E>(Engine::FlagBits(a) | Engine::FlagBits(b));
}
template <Engine::FlagEnum E>
[[nodiscard]] constexpr E operator&(E a, E b) noexcept {
  return static_cast<E>(Engine::FlagBits(a) & Engine::FlagBits(b));
}
template <Engine::FlagEnum E>
[[nodiscard]] constexpr E operator^(E a, E b) noexcept {
  return static_cast<E>(Engine::FlagBits(a) ^ Engine::FlagBits(b));
}
template <Engine::FlagEnum E>
[[nodiscard]] constexpr E operator~(E a) noexcept {
  return static_cast<E>(~Engine::FlagBits(a));
}
template <Engine::FlagEnum E>
constexpr E& operator|=(E& a, E b) noexcept {
  return a = a | b;
}
template <Engine::FlagEnum E>
constexpr E& operator&=(E& a, E b) noexcept {
  return a = a & b;
}

#define ENGINE_FLAGS(E) \
  template <>           \
  inline constexpr bool Engine::kIsFlagEnum<E> = true
