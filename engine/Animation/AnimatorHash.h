#pragma once
// Ids of animator parameters, states and tags: the 32-bit FNV-1a hash of the name, read as a
// signed int. Stable across runs and builds, so ids may be kept in static constants.
#include <cstdint>
#include <string_view>

namespace Engine {

[[nodiscard]] constexpr int AnimatorHash(std::string_view name) noexcept {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace Engine
