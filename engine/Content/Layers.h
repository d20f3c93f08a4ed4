#pragma once
// The layer-name table content refers to ("layer": "Resource"). Process-wide; the game registers
// its names at start-up. Defaults: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5.
#include <string>
#include <string_view>

namespace Engine {

inline constexpr int kLayerCount = 32;

// Names layer `index` (0..31); an empty name clears it. Out-of-range indices are ignored.
void SetLayerName(int index, std::string name);
// The layer of that name, or -1 when no layer has it.
[[nodiscard]] int LayerFromName(std::string_view name);
// The name of layer `index`, empty when it has none.
[[nodiscard]] std::string LayerToName(int index);
// Back to the defaults above (for tests).
void ResetLayerNames();

}  // namespace Engine
