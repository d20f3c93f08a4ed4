#include "engine/Core/Noise.h"

#include <algorithm>

#include <glm/gtc/noise.hpp>
#include <glm/vec2.hpp>

namespace Engine {

float PerlinNoise(float x, float y) {
  // glm's Perlin lies in about [-1, 1]; the clamp covers its slight overshoot.
  const float value = glm::perlin(glm::vec2(x, y)) * 0.5f + 0.5f;
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Engine
