#pragma once
// Smooth 2D noise for placement and variation.

namespace Engine {

// Classic 2D Perlin noise mapped to [0, 1] (0.5 at integer lattice points). Deterministic: the same
// point always gives the same value.
[[nodiscard]] float PerlinNoise(float x, float y);

}  // namespace Engine
