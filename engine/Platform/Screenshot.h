#pragma once
// The rendered frame read back: RGB pixels with (0, 0) at the bottom left, as the screen
// coordinates of the engine count them, and a PNG writer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct FrameImage {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgb;  // rows bottom to top

  // The colour at a screen pixel (clamped inside the image), each channel 0..255.
  [[nodiscard]] glm::ivec3 At(glm::ivec2 pixel) const;
};

// Reads the back buffer of the current GL context (call before swapping).
[[nodiscard]] FrameImage ReadFrame(glm::ivec2 size);
// False (with a one-line `error`) when the file cannot be written.
bool WritePng(const FrameImage& image, const std::filesystem::path& path, std::string& error);

}  // namespace Engine
