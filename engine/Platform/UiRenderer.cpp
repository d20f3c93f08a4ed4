/*
 * Turns the UI objects into one list of coloured triangles on the CPU, then uploads and draws that
 * list in a single call. BuildDrawList clears the list, walks each root canvas depth first and
 * appends the pause and stats overlay; Draw only submits what the last build left behind. Shapes
 * and glyphs share one vertex layout and one shader, which picks its branch from a per-vertex
 * mode. There is no depth test, so the order of the vertices is the order of painting. Coordinates
 * are drawable pixels with the origin at the bottom left.
 */
#include "engine/Platform/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/GlProgram.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"

namespace Engine {
namespace {
// Maps pixels to clip space: on an 800 pixel wide screen x = 0, 400 and 800 become -1, 0 and 1.
// The flat outputs hold the same value at each vertex of a shape, so they need no interpolation.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out float vRadius;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vRadius = aRadius;
  vMode = aMode;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Except for glyphs, which read their coverage from the atlas, each mode computes a signed
// distance d in pixels, negative inside the shape. Coverage is 0.5 - d clamped to 0..1, so the
// edge fades over one pixel: d = -0.5 is opaque, 0 is half, 0.5 is clear. The mode arrives as a
// float and is therefore compared against half steps.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in float vRadius;
flat in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float coverage = 1.0;
  if (vMode < 0.5) {
    vec2 q = abs(vLocal) - vHalf + vRadius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    coverage = clamp(0.5 - d, 0.0, 1.0);
  } else if (vMode < 1.5) {
    coverage = texture(uAtlas, vUv).r;
  } else if (vMode < 2.5) {
    float r = min(vHalf.x, vHalf.y);
    float d = abs(length(vLocal) - (r - vRadius * 0.5)) - vRadius * 0.5;
    coverage = clamp(0.5 - d, 0.0, 1.0);
  } else {
    float d = length(vLocal) - min(vHalf.x, vHalf.y);
    coverage = clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Only the searched string is lowered, so the part must be passed in lower case to match.
bool Contains(const std::string& s, const char* part) {
  std::string lower = s;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(part) != std::string::npos;
}

// Scales about the centre: a 100 by 40 rect at 0.95 becomes 95 by 38, moved in by 2.5 and 1
// pixels.
Rect Scaled(const Rect& r, float k) {
  const glm::vec2 size = r.size * k;
  return {r.center() - size * 0.5f, size};
}

// A slider with no graphics of its own is drawn as a bar across the lower middle of its parent.
Rect DefaultSliderRect(const Rect& parent) {
  // For a 1600 pixel wide parent, half the width is 800, capped to 640, which puts the left edge
  // at (1600 - 640) / 2 = 480.
  const glm::vec2 size(std::min(parent.size.x * 0.5f, 640.0f), 26.0f);
  return {{parent.min.x + (parent.size.x - size.x) * 0.5f, parent.min.y + parent.size.y * 0.22f}, size};
}
}  // namespace

UiRenderer::UiRenderer() {
  _program = std::make_unique<GlProgram>(kVertex, kFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  struct Attr {
    int size;
    std::size_t offset;
  };
  // The array index is the attribute location in the vertex shader, so the order here must follow
  // its layout lines. A new Vertex field needs an entry here, a higher loop count and a shader
  // input.
  const Attr attrs[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},   {4, offsetof(Vertex, color)},
                        {2, offsetof(Vertex, local)},    {2, offsetof(Vertex, half)}, {1, offsetof(Vertex, radius)},
                        {1, offsetof(Vertex, mode)}};
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(attrs[i].offset));
  }
  glBindVertexArray(0);

  std::string error;
  if (auto path = Font::FindDefault("DejaVuSans-Bold.ttf"); !path)
    Log::Warning("No UI font (DejaVuSans-Bold.ttf, package fonts-dejavu-core, or $CHOPSAURUS_FONT): text is not drawn");
  else if (!_font.Load(*path, error))
    Log::Warning(error + ": text is not drawn");
  glGenTextures(1, &_atlas);
  glBindTexture(GL_TEXTURE_2D, _atlas);
  // Atlas rows are one byte a pixel without padding, so the default alignment of 4 must not apply.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const unsigned char blank = 0;
  // Without a font a single blank texel still gives the sampler a complete texture; Label then
  // adds no glyphs.
  if (_font.loaded())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _font.atlas().data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vbo);
  glDeleteTextures(1, &_atlas);
}

// Appends two triangles for one shape, or nothing when it is practically transparent or has no
// area. The quad is a pixel larger than the rect on each side, while `half` keeps the true size,
// so the shader still finds the edge in the right place.
void UiRenderer::Shape(const Rect& rect, glm::vec4 color, Mode mode, float radius) {
  if (color.w <= 0.001f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const glm::vec2 half = rect.size * 0.5f;
  const glm::vec2 pad(1.0f);  // room for the antialiased edge
  const glm::vec2 lo = rect.min - pad, hi = rect.max() + pad;
  const glm::vec2 c = rect.center();
  // A radius above half the shorter side would break the distance formula, so a radius of 14 on a
  // 20 pixel high rect becomes 10.
  radius = std::min(radius, std::min(half.x, half.y));
  auto v = [&](glm::vec2 p) { return Vertex{p, {0, 0}, color, p - c, half, radius, static_cast<float>(mode)}; };
  _vertices.insert(_vertices.end(), {v(lo), v({hi.x, lo.y}), v(hi), v(lo), v(hi), v({lo.x, hi.y})});
}

void UiRenderer::Label(const std::string& text, const Rect& rect, float size, glm::vec4 color) {
  if (!_font.loaded() || text.empty() || color.w <= 0.001f) return;
  // Centred in the rect, one line; a dark outline keeps white text legible over grass and sky.
  const float width = _font.Measure(text, size);
  // The pen is on the baseline. With an ascent of 20 and a descent of 6 it sits 7 pixels below the
  // centre, so the line reaches 13 pixels both up and down.
  const glm::vec2 pen(rect.center().x - width * 0.5f,
                      rect.center().y - (_font.ascent(size) - _font.descent(size)) * 0.5f);
  _glyphs.clear();
  _font.Layout(text, size, _glyphs);
  // The outline grows with the text: size 28 gives 2 pixels, and sizes of 14 or less keep 1.
  const float o = std::max(1.0f, size / 14.0f);
  const glm::vec4 outline(0.08f, 0.1f, 0.12f, color.w * 0.85f);
  // Four copies surround the glyphs; the fifth goes further down and to the right as a slight
  // shadow.
  const glm::vec2 offsets[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {o * 0.7f, -o * 1.4f}};
  auto quads = [&](glm::vec2 shift, glm::vec4 c) {
    for (const GlyphQuad& g : _glyphs) {
      const glm::vec2 lo = pen + g.min + shift, hi = pen + g.max + shift;
      // Mode 1 reads only the uv and the colour, so the local, half and radius values can stay
      // zero.
      auto v = [&](glm::vec2 p, glm::vec2 uv) { return Vertex{p, uv, c, {0, 0}, {0, 0}, 0.0f, 1.0f}; };
      _vertices.insert(_vertices.end(), {v(lo, g.uvMin), v({hi.x, lo.y}, {g.uvMax.x, g.uvMin.y}), v(hi, g.uvMax),
                                         v(lo, g.uvMin), v(hi, g.uvMax), v({lo.x, hi.y}, {g.uvMin.x, g.uvMax.y})});
    }
  };
  // The outline copies go first so that the coloured text covers them.
  for (glm::vec2 shift : offsets) quads(shift, outline);
  quads({0, 0}, color);
}

// Draws an object's own graphics, then its children over them. The rect and alpha are passed down
// by value, so changes made for one branch do not reach its siblings. An inactive or practically
// transparent object ends the walk for its whole subtree.
void UiRenderer::Walk(GameObject& object, Rect parentRect, float alpha, const UiOverlay& overlay) {
  if (!object.activeSelf()) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  if (alpha <= 0.001f) return;
  Rect rect = parentRect;
  // An object without a RectTransform takes over the rect of its parent.
  auto* rectTransform = object.GetComponent<RectTransform>();
  if (rectTransform) rect = rectTransform->ScreenRect();

  auto* button = object.GetComponent<Button>();
  const bool pressed = button && overlay.pressedObjectId != 0 && overlay.pressedObjectId == object.GetInstanceID();
  // The shrunken rect also reaches children that have no RectTransform; those with one compute
  // their own.
  if (pressed) rect = Scaled(rect, 0.95f);

  if (auto* image = object.GetComponent<Image>(); image && image->enabled()) {
    glm::vec4 color = image->color;
    color.w *= alpha;
    if (pressed) color = glm::vec4(glm::vec3(color) * 0.82f, color.w);
    Rect shape = rect;
    // The left edge stays put: a 200 pixel wide image at a fill of 0.25 is drawn 50 wide.
    if (image->type == ImageType::Filled) shape.size.x *= std::clamp(image->fillAmount, 0.0f, 1.0f);
    // Sprites are not sampled; words in their name choose the shape, and the first match wins. A
    // ring is 6% of its shorter side thick but at least 3 pixels, so 100 pixels give 6.
    if (Contains(image->sprite, "ring")) {
      Shape(shape, color, RingShape, std::max(3.0f, std::min(shape.size.x, shape.size.y) * 0.06f));
    } else if (Contains(image->sprite, "circle") || Contains(image->sprite, "knob")) {
      Shape(shape, color, Disc, 0.0f);
    } else if (button) {
      // Rounded, with a 2 px darker border.
      Shape(shape, glm::vec4(glm::vec3(color) * 0.6f, color.w), RoundedRect, 14.0f);
      // Inset by 2 pixels on each side; the radius drops from 14 to 12 so the border keeps an even
      // width round the corners.
      Shape({shape.min + 2.0f, shape.size - 4.0f}, color, RoundedRect, 12.0f);
    } else {
      Shape(shape, color, RoundedRect,
            Contains(image->sprite, "pill") || Contains(image->sprite, "rounded") ? shape.size.y * 0.5f : 0.0f);
    }
  }
  if (auto* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
    // A slider whose children hold an Image is left to those children; otherwise a plain bar
    // stands in for it.
    bool drawnByChildren = false;
    for (Transform* child : object.transform()->children())
      if (child->gameObject()->GetComponentInChildren<Image>()) drawnByChildren = true;
    if (!drawnByChildren) {
      const Rect bar = rectTransform ? rect : DefaultSliderRect(parentRect);
      Shape(bar, {0.05f, 0.07f, 0.05f, 0.75f * alpha}, RoundedRect, bar.size.y * 0.5f);
      // The fill sits 4 pixels inside the bar: a 400 pixel wide bar has 392 to fill, so a value of
      // 0.5 gives 196. Fills under one pixel are dropped.
      Rect fill{bar.min + 4.0f, bar.size - 8.0f};
      fill.size.x *= std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
      if (fill.size.x >= 1.0f) Shape(fill, {0.48f, 0.79f, 0.31f, alpha}, RoundedRect, fill.size.y * 0.5f);
    }
  }
  if (auto* text = object.GetComponent<Text>(); text && text->enabled()) {
    glm::vec4 color = text->color;
    color.w *= alpha;
    Label(text->text, rect, text->fontSize, color);
  }
  for (Transform* child : object.transform()->children()) Walk(*child->gameObject(), rect, alpha, overlay);
}

// Replaces the previous list. Pass the same size to Draw, as the vertices are in pixels of that
// size.
void UiRenderer::BuildDrawList(glm::ivec2 size, const UiOverlay& overlay) {
  _vertices.clear();
  std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
  // Root canvases only (a nested canvas draws with its parent), lowest sorting order first.
  std::erase_if(canvases, [](Canvas* c) {
    const Transform* parent = c->transform()->parent();
    return !c->enabled() || (parent && parent->gameObject()->GetComponentInParent<Canvas>());
  });
  // Stable, so canvases with equal sorting order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Rect screen{{0.0f, 0.0f}, glm::vec2(size)};
  for (Canvas* canvas : canvases) {
    // Walk starts at the canvas itself, so the alpha of groups above it has to be gathered here.
    float alpha = 1.0f;
    for (const Transform* t = canvas->transform()->parent(); t; t = t->parent())
      if (auto* g = t->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    Walk(*canvas->gameObject(), screen, alpha, overlay);
  }
  // Added after the canvases so that the dimming covers them; the stats line comes later still and
  // stays bright.
  if (overlay.paused) {
    Shape(screen, {0.0f, 0.0f, 0.0f, 0.45f}, RoundedRect, 0.0f);
    Label("Paused", {{0.0f, screen.size.y * 0.5f}, {screen.size.x, 80.0f}}, 64.0f, glm::vec4(1.0f));
    Label("Esc to go on", {{0.0f, screen.size.y * 0.5f - 60.0f}, {screen.size.x, 40.0f}}, 26.0f, glm::vec4(1.0f));
  }
  if (!overlay.statsLine.empty()) {
    // Label centres its text, so a rect exactly as wide as the text makes the line start at x = 8.
    const float width = _font.loaded() ? _font.Measure(overlay.statsLine, 16.0f) : 0.0f;
    Label(overlay.statsLine, {{8.0f, 6.0f}, {width, 20.0f}}, 16.0f, glm::vec4(1.0f));
  }
}

// Submits the built list and makes no GL calls when it is empty. Afterwards blending is off and
// depth testing on, while face culling stays disabled.
int UiRenderer::Draw(glm::ivec2 size) {
  if (_vertices.empty()) return 0;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque frame stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program->Use();
  _program->Set("uScreen", glm::vec2(size));
  _program->Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlas);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  return 1;
}

}  // namespace Engine
