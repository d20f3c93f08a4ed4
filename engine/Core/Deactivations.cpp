#include "engine/Core/Deactivations.h"

namespace Engine {

namespace {
std::uint64_t g_deactivations = 0;
}  // namespace

std::uint64_t DeactivationCount() noexcept {
  return g_deactivations;
}

void detail::CountDeactivation() noexcept {
  ++g_deactivations;
}

}  // namespace Engine
