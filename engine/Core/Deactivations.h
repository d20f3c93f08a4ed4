#pragma once
// A process-wide count of game objects going from active to inactive in their hierarchy
// (destruction included): "has anything gone inactive since count C" is one comparison, so a
// cache of "all of these are active" (the object pool's) knows when to look again. Game objects
// live on the thread that runs their world, as transforms' change stamps do.
#include <cstdint>

namespace Engine {

[[nodiscard]] std::uint64_t DeactivationCount() noexcept;

namespace detail {
// Called by GameObject when an object stops being active in its hierarchy.
void CountDeactivation() noexcept;
}  // namespace detail

}  // namespace Engine
