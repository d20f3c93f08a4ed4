/*
 * Draws the loaded scenes with OpenGL in two steps per frame. BuildDrawLists copies the main
 * camera's matrices, walks the object trees and sorts what it finds into one instance batch per
 * primitive plus a list of blended world-space triangles for particles and trails. Draw then
 * uploads those lists and renders a sun shadow map, the lit instances and the blended triangles,
 * in that order. It reads only what the last BuildDrawLists left, so that call must come first.
 * Trail points are the scene data kept from one frame to the next. Construction, Draw and
 * destruction need a current GL context.
 */
#include "engine/Platform/SceneRenderer.h"

#include <chrono>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Platform/GlProgram.h"
#include "engine/Platform/PrimitiveMeshes.h"
#include "engine/Render/ParticleSystem.h"

namespace Engine {
namespace {

// Locations 0 to 6 must match the attribute setup in the constructor. The inverse transpose keeps
// normals perpendicular to their faces under uneven scaling, which the figure parts and the sea
// plane use.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLightPos;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = iColor;
  vLightPos = uLight * world;
  gl_Position = uViewProjection * world;
}
)";

// Normals are turned towards the camera because culling is off and back faces are visible too.
// Points outside the shadow map, or beyond its far plane, count as lit. The depth bias grows from
// 0.0015 facing the sun to 0.0035 edge-on, where self-shadowing is worst. Fog runs from none at
// uFog.x to full at uFog.y, so the two must differ.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLightPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Shadow(float ndl) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - ndl);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  // Four bilinear comparisons (each already 2 x 2 texels) make a soft edge at a quarter of a 3 x 3 kernel's cost.
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
  return lit * 0.25;
}
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float ndl = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 color = vColor.rgb * (ambient + uSunColor * ndl * Shadow(ndl));
  float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Uses the same locations as the lit shader so that both passes can share a vertex array; normal
// and colour are simply not read.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLight;
void main() {
  gl_Position = uLight * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the shadow framebuffer has no colour target and depth is written without any
// shader code.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions arrive in world space already, so there is no model matrix.
const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone, so a faded particle stays faded at a distance.
const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// A stable pseudo-random number in [0, 1) for the look of particles; no game state draws from it.
float Hash01(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds up
  // to 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Falls back to light grey without a material. The flash amount is clamped and blends the colour
// towards white, leaving alpha as it was.
glm::vec4 DrawnColor(const Renderer& r) {
  const Material* m = r.drawnMaterial();
  glm::vec4 color = m ? m->color() : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
  if (m) {
    const float flash = glm::clamp(m->GetFloat("_FlashAmount"), 0.0f, 1.0f);
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), flash), color.w);
  }
  return color;
}

// The enum value is also the slot in the batch, vertex array and buffer arrays. The constructor
// casts slot numbers back to the enum, so the enumerators must run from 0 without gaps.
int Index(PrimitiveType type) {
  return static_cast<int>(type);
}
}  // namespace

SceneRenderer::SceneRenderer() {
  _lit = std::make_unique<GlProgram>(kLitVertex, kLitFragment);
  _depth = std::make_unique<GlProgram>(kDepthVertex, kDepthFragment);
  _unlit = std::make_unique<GlProgram>(kUnlitVertex, kUnlitFragment);

  glGenVertexArrays(kPrimitives, _vao.data());
  glGenBuffers(kPrimitives, _meshVbo.data());
  glGenBuffers(kPrimitives, _instanceVbo.data());
  for (int i = 0; i < kPrimitives; ++i) {
    const std::vector<MeshVertex> mesh = BuildPrimitiveMesh(static_cast<PrimitiveType>(i));
    _vertexCount[i] = static_cast<int>(mesh.size());
    glBindVertexArray(_vao[i]);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo[i]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)), mesh.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // An attribute pointer remembers the buffer bound when it is set. From here on the attributes
    // read the instance buffer, and Draw can refill that buffer without touching the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo[i]);
    // A mat4 does not fit one attribute, so its four columns take locations 2 to 5, each 16 bytes
    // after the last.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(2 + c);
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * c));
      // Advances once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
  }

  // One vertex array serves all blended triangles; its buffer gets storage only when Draw has
  // something to put in it.
  glGenVertexArrays(1, &_blendVao);
  glGenBuffers(1, &_blendVbo);
  glBindVertexArray(_blendVao);
  glBindBuffer(GL_ARRAY_BUFFER, _blendVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<void*>(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<void*>(offsetof(ColorVertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &_shadowTex);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a texture read return the result of a depth comparison, which sampler2DShadow requires.
  // With linear filtering the comparisons of neighbouring texels are blended.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // Lit when the fragment's depth is no greater than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
  // With no colour attachment, the draw and read buffers must be off for the framebuffer to count
  // as complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Must run while the context that created these objects is still current.
SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(kPrimitives, _vao.data());
  glDeleteBuffers(kPrimitives, _meshVbo.data());
  glDeleteBuffers(kPrimitives, _instanceVbo.data());
  glDeleteVertexArrays(1, &_blendVao);
  glDeleteBuffers(1, &_blendVbo);
  glDeleteFramebuffers(1, &_shadowFbo);
  glDeleteTextures(1, &_shadowTex);
}

// ---------------------------------------------------------------- draw lists

void SceneRenderer::Add(PrimitiveType type, const glm::mat4& model, glm::vec4 color, bool castShadows) {
  // Casters and others are kept apart so that BuildDrawLists can put the casters first. Alpha of
  // 0.5 or less stops an instance from casting a shadow; it does not make it see-through, as the
  // lit pass draws with blending off.
  Batch& b = _batches[Index(type)];
  (castShadows && color.w > 0.5f ? b.casters : b.others).push_back({model, color});
}

void SceneRenderer::AddFigure(const glm::mat4& model, glm::vec4 color, bool castShadows, const Bounds& local) {
  // A simple standing figure filling the bounds: capsule body, sphere head, two cube feet.
  const glm::vec3 size = local.size();
  // Bottom of the bounds; the part offsets below are measured up from here.
  const float base = local.center.y - local.extents.y;
  // Offsets are in the object's own space and are not affected by the part's scale, since the
  // scale is applied to the mesh first.
  auto at = [&](glm::vec3 offset, glm::vec3 scale) {
    return glm::scale(glm::translate(model, glm::vec3(local.center.x, base, local.center.z) + offset), scale);
  };
  const float h = size.y;
  // The narrower horizontal side, so the figure fits the bounds both ways.
  const float w = std::min(size.x, size.z);
  // The capsule mesh is 2 tall, so a scale of 0.3h gives 0.6h. Centred at 0.42h it spans 0.12h to
  // 0.72h, overlapping the head, which starts at 0.69h.
  Add(PrimitiveType::Capsule, at({0, 0.42f * h, 0}, {0.6f * w, 0.3f * h, 0.6f * w}), color, castShadows);
  // The head has a fixed colour and takes only alpha from the material, so a flash shows on the
  // body and feet alone.
  Add(PrimitiveType::Sphere, at({0, 0.84f * h, 0}, glm::vec3(0.3f * h)), {0.95f, 0.79f, 0.63f, color.w}, castShadows);
  const glm::vec4 dark(glm::vec3(color) * 0.5f, color.w);
  for (float side : {-1.0f, 1.0f})
    Add(PrimitiveType::Cube, at({side * 0.17f * w, 0.04f * h, 0.05f * w}, {0.2f * w, 0.08f * h, 0.32f * w}), dark,
        castShadows);
}

// Keeps no particle state: each one is worked out afresh from the system's time and a hash of its
// instance ID, so the same time gives the same picture. Needs _view to be set for this frame.
void SceneRenderer::AddParticles(const ParticleSystem& system) {
  if (!system.isPlaying()) return;
  const glm::vec3 origin = system.transform()->position();
  // The first two rows of the view matrix are the camera's right and up axes in world space; glm
  // indexes by column first.
  const glm::vec3 right(_view[0][0], _view[1][0], _view[2][0]);
  const glm::vec3 up(_view[0][1], _view[1][1], _view[2][1]);
  glm::vec4 color(0.96f, 0.93f, 0.86f, 1.0f);
  if (auto* r = system.gameObject()->GetComponent<Renderer>()) color = DrawnColor(*r);
  // The lower limit keeps the division by life below away from zero.
  const float life = std::max(system.startLifetime, 0.05f);
  const auto seed = static_cast<std::uint32_t>(system.GetInstanceID());
  constexpr int kCount = 12;
  for (int i = 0; i < kCount; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    // Births are spread over the first 0.1 seconds. Each particle has its own block of seven hash
    // inputs, so its draws do not overlap with its neighbour's.
    const float birth = 0.1f * Hash01(seed, n * 7u);
    float age = system.time() - birth;
    // Adding life first wraps a particle that is not yet born: with life 1, time 0.03 and birth
    // 0.08, the age -0.05 becomes 0.95.
    if (system.loop) age = std::fmod(age + life, life);
    // Without looping this hides particles before birth and after death, so a finished burst draws
    // nothing.
    if (age < 0.0f || age > life) continue;
    const float k = age / life;
    const float angle = 6.2831853f * Hash01(seed, n * 7u + 1u);
    const float lift = 0.3f + 0.7f * Hash01(seed, n * 7u + 2u);
    const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle), lift, std::sin(angle)));
    // Outward speed falls evenly from 2.2 to 0 over the life, so a particle with life 1 ends 1.1
    // from the origin, plus a steady rise of 0.4 per second.
    const glm::vec3 p = origin + dir * (2.2f * age * (1.0f - 0.5f * k)) + glm::vec3(0.0f, 0.4f * age, 0.0f);
    // Half the side length, shrinking from 0.34 to 0.12 while alpha fades to 0.
    const float half = 0.12f + 0.22f * (1.0f - k);
    const glm::vec4 c(glm::vec3(color), color.w * (1.0f - k));
    const glm::vec3 a = p - (right + up) * half, b = p + (right - up) * half, cc = p + (right + up) * half,
                    d = p - (right - up) * half;
    _blended.insert(_blended.end(), {{a, c}, {b, c}, {cc, c}, {a, c}, {cc, c}, {d, c}});
    ++_stats.billboards;
  }
}

// Points are held oldest first. They age and expire even when the trail is not emitting, so a
// stopped trail fades out instead of vanishing.
void SceneRenderer::AddTrail(const TrailRenderer& trail, float realDelta) {
  Trail& t = _trails[trail.GetInstanceID()];
  // Saves this trail from the clean-up at the end of BuildDrawLists.
  t.seen = true;
  for (auto& [p, age] : t.points) age += realDelta;
  std::erase_if(t.points, [&](const auto& point) { return point.second > trail.time; });
  const glm::vec3 now = trail.transform()->position();
  // A new point needs more than 0.05 of movement, so an object at rest does not pile up points.
  if (trail.emitting && (t.points.empty() || glm::distance(t.points.back().first, now) > 0.05f))
    t.points.emplace_back(now, 0.0f);
}

void SceneRenderer::Collect(GameObject& object, float realDelta) {
  // Returning here also leaves out all children of an inactive object.
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    Component* component = c.get();
    if (component->IsDestroyed()) continue;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
      if (!mesh->enabled()) continue;
      Add(mesh->primitive, object.transform()->localToWorldMatrix(), DrawnColor(*mesh), mesh->castShadows);
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(component)) {
      if (!skinned->enabled()) continue;
      AddFigure(object.transform()->localToWorldMatrix(), DrawnColor(*skinned), skinned->castShadows,
                skinned->localBounds());
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
      if (particles->enabled()) AddParticles(*particles);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) {
      // A disabled trail is not marked as seen, so its points are discarded and it starts afresh
      // when enabled again.
      if (!trail->enabled()) continue;
      AddTrail(*trail, realDelta);
      // The ribbon takes the colour of the thing that leaves it, a little lighter.
      glm::vec4 color(1.0f);
      if (trail->drawnMaterial())
        color = DrawnColor(*trail);
      else if (Transform* parent = object.transform()->parent())
        if (auto* owner = parent->gameObject()->GetComponentInChildren<MeshRenderer>()) color = DrawnColor(*owner);
      Trail& t = _trails[trail->GetInstanceID()];
      if (t.points.size() >= 2) {
        const glm::vec3 light = glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.45f);
        for (std::size_t i = 0; i + 1 < t.points.size(); ++i) {
          const auto& [p0, age0] = t.points[i];
          const auto& [p1, age1] = t.points[i + 1];
          // Perpendicular to both the segment and the line to the eye, which turns the ribbon's
          // flat side to the camera.
          glm::vec3 side = glm::cross(p1 - p0, _cameraPosition - p0);
          // The cross product vanishes when the segment points straight at the camera, and
          // normalizing it would give NaN.
          if (glm::dot(side, side) < 1e-10f) continue;
          side = glm::normalize(side);
          // Falls from 1 at a new point to 0 at the end of the trail's time, and narrows and fades
          // the ribbon together.
          const float k0 = 1.0f - age0 / trail->time, k1 = 1.0f - age1 / trail->time;
          const glm::vec3 s0 = side * trail->width * 0.5f * k0, s1 = side * trail->width * 0.5f * k1;
          const glm::vec4 c0(light, 0.8f * k0), c1(light, 0.8f * k1);
          _blended.insert(_blended.end(),
                          {{p0 - s0, c0}, {p0 + s0, c0}, {p1 + s1, c1}, {p0 - s0, c0}, {p1 + s1, c1}, {p1 - s1, c1}});
        }
        _stats.trailPoints += static_cast<int>(t.points.size());
      }
    }
  }
  for (Transform* child : object.transform()->children()) Collect(*child->gameObject(), realDelta);
}

void SceneRenderer::BuildDrawLists(float realDelta) {
  const auto started = std::chrono::steady_clock::now();
  // Also zeroes the draw call count, which Draw then adds to.
  _stats = {};
  for (Batch& b : _batches) {
    b.casters.clear();
    b.others.clear();
  }
  _blended.clear();
  // First half of a mark and sweep: a trail not visited during Collect is erased below, which
  // frees the points of destroyed objects.
  for (auto& [id, t] : _trails) t.seen = false;

  Camera* camera = Camera::main();
  _hasCamera = camera != nullptr;
  if (camera) {
    // Copied before Collect runs, because billboards and ribbons are built facing this camera.
    _view = camera->ViewMatrix();
    _projection = camera->ProjectionMatrix();
    _cameraPosition = camera->transform()->position();
    _cameraForward = camera->forward();
  }
  // Without a main camera nothing is collected, so every trail is dropped as well.
  if (World* world = World::Current(); world && _hasCamera) {
    for (const auto& scene : world->scenes().loadedScenes())
      for (Transform* root : scene->RootTransforms()) Collect(*root->gameObject(), realDelta);
    if (settings.drawSea) {
      // The sea follows the camera in whole units. The 10-wide plane scaled by 60 gives a 600-wide
      // sheet around it.
      const glm::vec3 centre(std::round(_cameraPosition.x), settings.seaLevel, std::round(_cameraPosition.z));
      Add(PrimitiveType::Plane, glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(60.0f, 1.0f, 60.0f)),
          glm::vec4(settings.sea, 1.0f), false);
    }
  }
  std::erase_if(_trails, [](const auto& entry) { return !entry.second.seen; });
  for (Batch& b : _batches) {
    // Casters go first, so one upload serves both passes: the shadow pass draws the first
    // casterCount instances and the lit pass draws them all.
    b.all.clear();
    b.all.insert(b.all.end(), b.casters.begin(), b.casters.end());
    b.all.insert(b.all.end(), b.others.begin(), b.others.end());
    b.casterCount = b.casters.size();
    _stats.instances += static_cast<int>(b.all.size());
  }
  _stats.buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// ---------------------------------------------------------------- submission

void SceneRenderer::Draw(glm::ivec2 size) {
  // Sky colour is also the fog colour, so distant objects fade into the background.
  glClearColor(settings.sky.x, settings.sky.y, settings.sky.z, 1.0f);
  if (!_hasCamera) {
    glViewport(0, 0, size.x, size.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (int i = 0; i < kPrimitives; ++i) {
    const auto& all = _batches[i].all;
    // Skipped buffers keep old contents, which is harmless because both passes skip empty batches
    // too.
    if (all.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo[i]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(), GL_STREAM_DRAW);
  }

  // The sun's view: an orthographic box around the ground point the camera looks at.
  glm::vec3 focus = _cameraPosition + _cameraForward * 20.0f;
  // Looking down, the distance to height 0 along the view is -y / forward.y: from height 10 with
  // forward.y -0.5 it is 20. It is capped at 60, and the threshold avoids dividing by nearly zero.
  if (_cameraForward.y < -0.05f)
    focus = _cameraPosition + _cameraForward * std::min(-_cameraPosition.y / _cameraForward.y, 60.0f);
  // Half the width of the shadowed area, so shadows cover a 60 by 60 box seen from the sun.
  const float radius = 30.0f;
  const float texel = 2.0f * radius / static_cast<float>(_shadowSize);
  focus = glm::floor(focus / texel) * texel;  // steady shadow edges while the camera moves
  // The eye sits 80 towards the sun and the range is 1 to 160, which puts the focus about
  // mid-depth. settings.toSun should have unit length and must not be vertical, since lookAt needs
  // an up vector that is not parallel to the view.
  const glm::mat4 light = glm::ortho(-radius, radius, -radius, radius, 1.0f, 160.0f) *
                          glm::lookAt(focus + settings.toSun * 80.0f, focus, glm::vec3(0, 1, 0));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so writing must be on before either depth clear.
  glDepthMask(GL_TRUE);
  if (settings.shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the sun, which works with the shader's bias against
    // surfaces shadowing themselves.
    glPolygonOffset(1.5f, 3.0f);
    _depth->Use();
    _depth->Set("uLight", light);
    for (int i = 0; i < kPrimitives; ++i) {
      if (_batches[i].casterCount == 0) continue;
      glBindVertexArray(_vao[i]);
      glDrawArraysInstanced(GL_TRIANGLES, 0, _vertexCount[i], static_cast<GLsizei>(_batches[i].casterCount));
      ++_stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The shadow pass left the viewport at the shadow map's size.
  glViewport(0, 0, size.x, size.y);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = _projection * _view;
  _lit->Use();
  _lit->Set("uViewProjection", viewProjection);
  _lit->Set("uLight", light);
  _lit->Set("uToSun", settings.toSun);
  _lit->Set("uSunColor", glm::vec3(0.78f, 0.74f, 0.66f));
  _lit->Set("uSkyAmbient", glm::mix(settings.sky, glm::vec3(1.0f), 0.3f) * 0.5f);
  _lit->Set("uGroundAmbient", glm::vec3(0.36f, 0.34f, 0.3f));
  _lit->Set("uFogColor", settings.sky);
  _lit->Set("uFog", glm::vec2(settings.fogStart, settings.fogEnd));
  _lit->Set("uCameraPosition", _cameraPosition);
  // At 0 the shader returns before sampling, so an outdated shadow map has no effect.
  _lit->Set("uShadows", settings.shadows ? 1 : 0);
  _lit->Set("uShadowMap", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  for (int i = 0; i < kPrimitives; ++i) {
    if (_batches[i].all.empty()) continue;
    glBindVertexArray(_vao[i]);
    glDrawArraysInstanced(GL_TRIANGLES, 0, _vertexCount[i], static_cast<GLsizei>(_batches[i].all.size()));
    ++_stats.drawCalls;
  }

  if (!_blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended triangles are still hidden by solid objects but do not write depth, so they cannot
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    _unlit->Use();
    _unlit->Set("uViewProjection", viewProjection);
    _unlit->Set("uFogColor", settings.sky);
    _unlit->Set("uFog", glm::vec2(settings.fogStart, settings.fogEnd));
    _unlit->Set("uCameraPosition", _cameraPosition);
    glBindVertexArray(_blendVao);
    glBindBuffer(GL_ARRAY_BUFFER, _blendVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_blended.size() * sizeof(ColorVertex)), _blended.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_blended.size()));
    ++_stats.drawCalls;
    // Restored for the next frame too: the path without a camera clears depth without setting the
    // mask itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

}  // namespace Engine
