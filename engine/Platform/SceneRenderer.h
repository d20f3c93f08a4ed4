#pragma once
// Draws the current world's scene data with OpenGL 3.3: mesh renderers instanced per primitive
// (one draw call per primitive for colour, one for the shadow map), skinned meshes as a simple
// figure, particles as billboards and trails as ribbons in one blended call; one sun with a
// shadow map, hemisphere ambient and distance fog, seen from the main camera (which the camera
// brain moves). Building the draw lists is plain CPU work, timed apart from the GL submission.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Render/MeshRenderer.h"

namespace Engine {

class GlProgram;
class World;

struct RenderSettings {
  glm::vec3 sky{0.561f, 0.827f, 0.957f};  // #8FD3F4
  glm::vec3 sea{0.247f, 0.655f, 0.839f};  // #3FA7D6
  bool drawSea = true;                    // an endless sea below the levels
  float seaLevel = -0.6f;
  glm::vec3 toSun = glm::normalize(glm::vec3(-0.32f, 0.77f, -0.56f));  // from the upper left behind the camera
  float fogStart = 35.0f;
  float fogEnd = 110.0f;
  bool shadows = true;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int billboards = 0;
  int trailPoints = 0;
  double buildMilliseconds = 0.0;  // CPU time building the draw lists this frame
};

class SceneRenderer {
public:
  // Needs a current OpenGL 3.3 context; throws std::runtime_error when a shader fails.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Walks the current world's active objects into draw lists; `realDelta` ages the trails.
  void BuildDrawLists(float realDelta);
  // Clears the frame to the sky and draws the lists into the default framebuffer.
  void Draw(glm::ivec2 size);

  RenderSettings settings;
  [[nodiscard]] const RenderStats& stats() const noexcept { return _stats; }
  // Draw calls of the last frame, UI included (the UI renderer adds its own).
  void AddDrawCalls(int n) noexcept { _stats.drawCalls += n; }

private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  struct Batch {
    std::vector<Instance> casters;  // drawn first; the shadow pass takes only these
    std::vector<Instance> others;
    std::vector<Instance> all;  // casters then others, uploaded
    std::size_t casterCount = 0;
  };
  struct ColorVertex {
    glm::vec3 position;
    glm::vec4 color;
  };
  struct Trail {
    std::vector<std::pair<glm::vec3, float>> points;  // world position, age in seconds
    bool seen = false;
  };
  static constexpr int kPrimitives = 6;

  void Add(PrimitiveType type, const glm::mat4& model, glm::vec4 color, bool castShadows);
  void AddFigure(const glm::mat4& model, glm::vec4 color, bool castShadows, const struct Bounds& local);
  void AddParticles(const class ParticleSystem& system);
  void AddTrail(const class TrailRenderer& trail, float realDelta);
  void Collect(class GameObject& object, float realDelta);

  RenderStats _stats;
  bool _hasCamera = false;
  glm::mat4 _view{1.0f}, _projection{1.0f};
  glm::vec3 _cameraPosition{0.0f}, _cameraForward{0, 0, 1};
  std::array<Batch, kPrimitives> _batches;
  std::vector<ColorVertex> _blended;  // particles and trail ribbons
  std::map<int, Trail> _trails;       // by the trail renderer's instance id

  std::unique_ptr<GlProgram> _lit, _depth, _unlit;
  std::array<unsigned, kPrimitives> _vao{}, _meshVbo{}, _instanceVbo{};
  std::array<int, kPrimitives> _vertexCount{};
  unsigned _blendVao = 0, _blendVbo = 0;
  unsigned _shadowFbo = 0, _shadowTex = 0;
  int _shadowSize = 2048;
};

}  // namespace Engine
