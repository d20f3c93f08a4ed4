/*
 * Copies the back buffer into a tightly packed RGB image, looks up single pixels in it and writes
 * it out as a PNG. In memory the rows keep OpenGL's bottom-to-top order; only the copy handed to
 * the encoder is reversed.
 */
#include "engine/Platform/Screenshot.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace Engine {

glm::ivec3 FrameImage::At(glm::ivec2 pixel) const {
  if (size.x <= 0 || size.y <= 0) return glm::ivec3(0);
  pixel = glm::clamp(pixel, glm::ivec2(0), size - 1);
  // Three bytes a pixel, row by row: pixel (2, 1) of a 10 pixel wide image starts at byte (1 * 10
  // + 2) * 3 = 36.
  const std::size_t i =
      (static_cast<std::size_t>(pixel.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(pixel.x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

FrameImage ReadFrame(glm::ivec2 size) {
  FrameImage image;
  image.size = size;
  image.rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
  // The default alignment of 4 would pad a 5 pixel row from 15 to 16 bytes and write past the
  // buffer sized above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
  return image;
}

bool WritePng(const FrameImage& image, const std::filesystem::path& path, std::string& error) {
  if (image.size.x <= 0 || image.size.y <= 0) {
    error = "no frame to write to " + path.string();
    return false;
  }
  // PNG rows run top to bottom.
  const auto stride = static_cast<std::size_t>(image.size.x) * 3;
  std::vector<std::uint8_t> flipped(image.rgb.size());
  for (int y = 0; y < image.size.y; ++y)
    std::copy_n(
        image.rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(image.size.y - 1 - y) * stride),
        stride, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
  if (!stbi_write_png(path.string().c_str(), image.size.x, image.size.y, 3, flipped.data(), static_cast<int>(stride))) {
    error = "cannot write the screenshot " + path.string();
    return false;
  }
  return true;
}

}  // namespace Engine
