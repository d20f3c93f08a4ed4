#pragma once
// Draws the UI data on top of the scene in one blended draw call: canvases by sorting order,
// canvas-group alpha, images (colour, fill, round sprites), texts with a dark outline, sliders,
// buttons with their pressed state, and the client's own overlay (pause, stats).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Platform/Font.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

class GameObject;
class GlProgram;

struct UiOverlay {
  int pressedObjectId = 0;  // instance id of the object a pointer holds down (0: none)
  bool paused = false;
  std::string statsLine;  // drawn at the bottom left when not empty
};

class UiRenderer {
public:
  // Needs a current OpenGL context. A missing font is logged once; text is then skipped.
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void BuildDrawList(glm::ivec2 size, const UiOverlay& overlay);
  // Returns the draw calls it made (0 or 1).
  int Draw(glm::ivec2 size);
  [[nodiscard]] bool hasFont() const noexcept { return _font.loaded(); }

private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;  // pixels from the shape's centre
    glm::vec2 half;   // half size of the shape
    float radius;     // corner radius (rects), ring thickness (rings)
    float mode;       // 0 rounded rect, 1 glyph, 2 ring, 3 disc
  };
  enum Mode { RoundedRect = 0, Glyph = 1, RingShape = 2, Disc = 3 };

  void Shape(const Rect& rect, glm::vec4 color, Mode mode, float radius);
  void Label(const std::string& text, const Rect& rect, float size, glm::vec4 color);
  void Walk(GameObject& object, Rect parentRect, float alpha, const UiOverlay& overlay);

  Font _font;
  std::vector<Vertex> _vertices;
  std::vector<GlyphQuad> _glyphs;
  std::unique_ptr<GlProgram> _program;
  unsigned _vao = 0, _vbo = 0, _atlas = 0;
};

}  // namespace Engine
