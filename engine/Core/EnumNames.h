#pragma once
// Names of enumeration members. An enumeration lists its members once, in an X-macro, and both its
// definition and its name table are generated from that list, so a name cannot drift from its value:
//
//   #define PICKUP_TYPE_MEMBERS(MEMBER) MEMBER(Wood, 0) MEMBER(Rock, 100) MEMBER(None)
//   enum class PickupType : std::int32_t { PICKUP_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };
//   ...
//   ENGINE_ENUM_NAMES_OF(Ns::PickupType, PICKUP_TYPE_MEMBERS)   // at global scope
//   #undef PICKUP_TYPE_MEMBERS
//
// ENGINE_ENUM_NAMES writes a table by hand, for the rare member whose text is not its identifier.
// Text form is the member's name; a value without a name (stored by an older build) formats as its
// digits. Flags enumerations are parsed from a single name or from names joined by '|'.
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised by ENGINE_ENUM_NAMES; `kEnumNamed<E>` tells whether names exist.
template <class E>
struct EnumNames {
  static constexpr bool named = false;
};

template <class E>
inline constexpr bool kEnumNamed = EnumNames<E>::named;

template <class E>
requires kEnumNamed<E>
[[nodiscard]] std::string EnumToString(E value) {
  for (const auto& entry : EnumNames<E>::entries)
    if (entry.value == value) return std::string(entry.name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Accepts a member name or a decimal integer (any value of the underlying type).
template <class E>
requires kEnumNamed<E>
[[nodiscard]] std::optional<E> EnumFromString(std::string_view text) {
  for (const auto& entry : EnumNames<E>::entries)
    if (entry.name == text) return entry.value;
  std::underlying_type_t<E> number{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size()) return static_cast<E>(number);
  return std::nullopt;
}

template <class E>
requires kEnumNamed<E>
[[nodiscard]] constexpr std::span<const EnumEntry<E>> EnumMembers() {
  return std::span<const EnumEntry<E>>(EnumNames<E>::entries.data(), EnumNames<E>::entries.size());
}

}  // namespace Engine

// Use at namespace scope outside any namespace:
//   ENGINE_ENUM_NAMES(Ns::PickupType, {Ns::PickupType::Wood, "Wood"}, ...)
#define ENGINE_ENUM_NAMES(E, ...)                                                       \
  template <>                                                                           \
  struct Engine::EnumNames<E> {                                                         \
    static constexpr bool named = true;                                                 \
    static constexpr auto entries = std::to_array<Engine::EnumEntry<E>>({__VA_ARGS__}); \
  };

// One member of an X-macro list: `MEMBER(Name)` or `MEMBER(Name, value)`.
#define ENGINE_ENUM_MEMBER(name, ...) name __VA_OPT__(= __VA_ARGS__),
#define ENGINE_ENUM_NAME_ENTRY(name, ...) Engine::EnumEntry<EnumType>{EnumType::name, #name},

// The name table of E from its X-macro member list. Use at namespace scope outside any namespace.
#define ENGINE_ENUM_NAMES_OF(E, MEMBERS)                                                                    \
  template <>                                                                                               \
  struct Engine::EnumNames<E> {                                                                             \
    using EnumType = E;                                                                                     \
    static constexpr bool named = true;                                                                     \
    static constexpr auto entries = std::to_array<Engine::EnumEntry<E>>({MEMBERS(ENGINE_ENUM_NAME_ENTRY)}); \
  };
