/*
 * Keeps one process-wide table of layer names and looks it up by index or by name. The table is
 * filled with the defaults on first use, so names can be set even during static initialisation.
 */
#include "engine/Content/Layers.h"

#include <array>

namespace Engine {
namespace {
std::array<std::string, kLayerCount> DefaultNames() {
  std::array<std::string, kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = DefaultNames();
  return names;
}
}  // namespace

void SetLayerName(int index, std::string name) {
  if (index < 0 || index >= kLayerCount) return;
  Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int LayerFromName(std::string_view name) {
  // Unnamed layers hold empty text, so without this an empty name would match the first of them,
  // layer 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerToName(int index) {
  if (index < 0 || index >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(index)];
}

void ResetLayerNames() {
  Names() = DefaultNames();
}

}  // namespace Engine
