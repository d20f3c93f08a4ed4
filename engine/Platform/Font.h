#pragma once
// A TrueType font baked into an 8-bit atlas with stb_truetype (DejaVu Sans from the system's
// fonts by default). A font that cannot be found or read leaves the font empty: text is skipped.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct GlyphQuad {
  glm::vec2 min, max;      // pixels, relative to the pen, y up
  glm::vec2 uvMin, uvMax;  // atlas
};

class Font {
public:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeSize = 48.0f;  // pixels of the baked glyphs; drawn sizes scale them

  // The first readable file of: $CHOPSAURUS_FONT, the Debian DejaVu paths.
  [[nodiscard]] static std::optional<std::filesystem::path> FindDefault(std::string_view fileName);
  // False (with a one-line `error`) when the file cannot be read or is no font.
  bool Load(const std::filesystem::path& file, std::string& error);
  [[nodiscard]] bool loaded() const noexcept { return !_atlas.empty(); }
  [[nodiscard]] const std::vector<unsigned char>& atlas() const noexcept { return _atlas; }

  // Width in pixels of `text` at `size` pixels.
  [[nodiscard]] float Measure(std::string_view text, float size) const;
  // Quads of `text` at `size`, the pen starting at the origin on the baseline.
  void Layout(std::string_view text, float size, std::vector<GlyphQuad>& out) const;
  [[nodiscard]] float ascent(float size) const noexcept { return _ascent * size / kBakeSize; }
  [[nodiscard]] float descent(float size) const noexcept { return _descent * size / kBakeSize; }

private:
  struct Glyph {
    glm::vec2 offset0, offset1;  // baked pixels, y down
    glm::vec2 uv0, uv1;
    float advance = 0.0f;
  };
  static constexpr int kFirst = 32, kCount = 95;
  std::vector<unsigned char> _atlas;
  std::array<Glyph, kCount> _glyphs{};
  float _ascent = 0.0f, _descent = 0.0f;
};

}  // namespace Engine
