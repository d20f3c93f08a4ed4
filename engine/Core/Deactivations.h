#pragma once
// A process-wide count of game objects going from active to inactive in their hierarchy
// (destruction included): "has anything gone inactive since count C" is one comparison, so a
// cache of "all of these are active" (the object pool's) knows when to look again. The latest
// objects to go are kept as well, so such a cache can tell which ones went instead of looking at
// all of them. Game objects live on the thread that runs their world, as transforms' change
// stamps do.
#include <cstddef>
#include <cstdint>

namespace Engine {

class GameObject;

[[nodiscard]] std::uint64_t DeactivationCount() noexcept;

// How many of the latest deactivations are remembered.
inline constexpr std::uint64_t kRememberedDeactivations = 1024;

// The object whose deactivation made the count `count`, for a count among the last
// kRememberedDeactivations (null otherwise). Only an address to compare: the object may be gone.
[[nodiscard]] const GameObject* DeactivatedObject(std::uint64_t count) noexcept;

namespace detail {
// Called by GameObject when an object stops being active in its hierarchy.
void CountDeactivation(const GameObject* object) noexcept;
}  // namespace detail

}  // namespace Engine
