/*
 * Bakes the printable ASCII glyphs of a font file into one atlas at a fixed size, then measures
 * and lays out text by scaling those baked metrics. Load has to succeed before Layout yields
 * quads. Measure and Layout map characters and advance the pen the same way, so a measured width
 * matches the laid-out text.
 */
#include "engine/Platform/Font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace Engine {

std::optional<std::filesystem::path> Font::FindDefault(std::string_view fileName) {
  std::vector<std::filesystem::path> candidates;
  // The variable names a whole font file, so fileName is not appended to it; an empty value is
  // ignored.
  if (const char* env = std::getenv("CHOPSAURUS_FONT"); env && *env) candidates.emplace_back(env);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts"})
    candidates.push_back(std::filesystem::path(dir) / fileName);
  // The error-code overload keeps a missing or inaccessible directory from throwing; that
  // candidate is just passed over.
  std::error_code ec;
  for (const auto& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return std::nullopt;
}

bool Font::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + file.string();
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // stb_truetype trusts its input: look at the file's tag before handing it over.
  const int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    error = "not a TrueType font: " + file.string();
    return false;
  }
  std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  std::array<stbtt_packedchar, kCount> chars{};
  if (!stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
    error = "cannot bake the font " + file.string();
    return false;
  }
  stbtt_PackSetOversampling(&pack, 2, 2);
  const int ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, chars.data());
  stbtt_PackEnd(&pack);
  if (!ok) {
    error = "cannot bake the font " + file.string();
    return false;
  }
  for (int i = 0; i < kCount; ++i) {
    stbtt_aligned_quad q;
    // The pen starts at zero for each glyph, so after the call x is that glyph's advance and the
    // quad's corners are offsets from the pen.
    float x = 0.0f, y = 0.0f;
    stbtt_GetPackedQuad(chars.data(), kAtlasSize, kAtlasSize, i, &x, &y, &q, 0);
    _glyphs[static_cast<std::size_t>(i)] = {{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, x};
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  _ascent = static_cast<float>(ascent) * scale;
  // Font descent is normally negative, below the baseline; it is negated to be stored as a
  // distance.
  _descent = static_cast<float>(-descent) * scale;
  // The atlas is what loaded() tests. No failure can occur once the glyphs start being written, so
  // a failed Load leaves an earlier font intact.
  _atlas = std::move(atlas);
  return true;
}

float Font::Measure(std::string_view text, float size) const {
  float width = 0.0f;
  for (unsigned char c : text) {
    // Works on bytes, not code points: 'A' gives 65 - 32 = 33, while a two-byte UTF-8 letter
    // counts as two question marks.
    const int i = (c >= kFirst && c < kFirst + kCount) ? c - kFirst : '?' - kFirst;
    width += _glyphs[static_cast<std::size_t>(i)].advance;
  }
  return width * size / kBakeSize;
}

void Font::Layout(std::string_view text, float size, std::vector<GlyphQuad>& out) const {
  if (!loaded()) return;
  const float k = size / kBakeSize;
  float pen = 0.0f;
  for (unsigned char c : text) {
    const int i = (c >= kFirst && c < kFirst + kCount) ? c - kFirst : '?' - kFirst;
    const Glyph& g = _glyphs[static_cast<std::size_t>(i)];
    // A space moves the pen but adds no quad. Baked y points down and output y up, so the corners
    // swap along with their v coordinates: baked y from -35 to 0 at size 24 (k = 0.5) becomes 0 to
    // 17.5.
    if (c != ' ')
      out.push_back({{(pen + g.offset0.x) * k, -g.offset1.y * k},
                     {(pen + g.offset1.x) * k, -g.offset0.y * k},
                     {g.uv0.x, g.uv1.y},
                     {g.uv1.x, g.uv0.y}});
    pen += g.advance;
  }
}

}  // namespace Engine
