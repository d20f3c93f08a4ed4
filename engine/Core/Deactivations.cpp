/*
 * Counts deactivations and keeps the latest objects in a ring that is written and read at count
 * modulo its size.
 */
#include "engine/Core/Deactivations.h"

#include <array>

namespace Engine {

namespace {
std::uint64_t g_deactivations = 0;
// Slot n % size holds the object of deactivation n.
std::array<const GameObject*, kRememberedDeactivations> g_lastDeactivated{};
}  // namespace

std::uint64_t DeactivationCount() noexcept {
  return g_deactivations;
}

const GameObject* DeactivatedObject(std::uint64_t count) noexcept {
  // Count 0 precedes the first deactivation. After 1030 of them, count 7 still answers (1030 - 7 =
  // 1023), while slot 6 now holds number 1030 instead of number 6.
  if (count == 0 || count > g_deactivations || g_deactivations - count >= kRememberedDeactivations) return nullptr;
  return g_lastDeactivated[count % kRememberedDeactivations];
}

void detail::CountDeactivation(const GameObject* object) noexcept {
  ++g_deactivations;
  g_lastDeactivated[g_deactivations % kRememberedDeactivations] = object;
}

}  // namespace Engine
