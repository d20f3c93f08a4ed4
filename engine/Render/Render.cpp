/*
 * Holds the behaviour behind materials, renderers and particle systems, and registers them under
 * their content names. A renderer uses its first shared material until material() makes a private
 * copy, which later calls return again. A particle system starts through Play, from OnEnable or a
 * wired call, and Update ends a non-looping one through Stop.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"

namespace Engine {

// ---------------------------------------------------------------- materials

float Material::GetFloat(const std::string& name) const {
  // Uses find because operator[] would insert the missing name, and HasProperty would then report
  // it.
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  return it == colors.end() ? glm::vec4(1.0f) : it->second;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Base<DataAsset>()
      .Field("shader", &Material::shader)
      .Field("floats", &Material::floats)
      .Field("colors", &Material::colors);
}

// ---------------------------------------------------------------- renderers

Bounds PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Sphere:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule:
      // These are half sizes: y = 1 makes the box 2 tall, x and z = 0.5 make it 1 wide.
      return {{0, 0, 0}, {0.5f, 1.0f, 0.5f}};
    case PrimitiveType::Cone:
      return {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};
    // Has no thickness, so Contains on this box accepts only points with y exactly 0.
    case PrimitiveType::Plane:
      return {{0, 0, 0}, {5.0f, 0.0f, 5.0f}};
  }
  return {};
}

Material* Renderer::material() {
  // Copied once, so later edits to the shared asset do not show in an existing copy.
  if (!_instance) {
    _instance = std::make_unique<Material>();
    if (Material* shared = sharedMaterial()) {
      _instance->SetName(shared->name() + " (Instance)");
      _instance->shader = shared->shader;
      _instance->floats = shared->floats;
      _instance->colors = shared->colors;
    }
  }
  return _instance.get();
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (!t) return local;
  Bounds world{t->TransformPoint(local.center), glm::vec3(0.0f)};
  const glm::vec3 lo = local.min(), hi = local.max();
  // All eight corners are needed once there is rotation. A unit cube turned 45 degrees about y
  // reaches about 0.707 on x and z, while its min and max corners alone would give a box flat on
  // one of those axes.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    world.Encapsulate(t->TransformPoint(corner));
  }
  return world;
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Base<Behaviour>().Field("sharedMaterials", &Renderer::sharedMaterials).Field("castShadows", &Renderer::castShadows);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Base<Renderer>().Field("primitive", &MeshRenderer::primitive).Field("meshFile", &MeshRenderer::meshFile);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  // The content key is "localBounds", though the member is localBoundsBox because the method
  // already has that name.
  t.Base<Renderer>()
      .Field("meshFile", &SkinnedMeshRenderer::meshFile)
      .Field("localBounds", &SkinnedMeshRenderer::localBoundsBox);
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Base<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("width", &TrailRenderer::width)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
}

// ---------------------------------------------------------------- particles

void ParticleSystem::Play() {
  _playing = true;
  // Calling Play on a running effect starts its cycle again from zero.
  _time = 0.0f;
  // A large value means no particles are left over from a stop; it is also the initial value, so
  // an effect that was never played is not alive.
  _sinceStop = 1e9f;
}

void ParticleSystem::Stop() {
  if (_playing) _sinceStop = 0.0f;
  _playing = false;
}

bool ParticleSystem::IsAlive() const noexcept {
  return _playing || _sinceStop < startLifetime;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (_playing) {
    _time += dt;
    // With duration 0, a non-looping effect stops at its first Update, while a looping one neither
    // stops nor wraps.
    if (!loop && _time >= duration)
      Stop();
    else if (loop && duration > 0.0f && _time >= duration)
      _time -= duration;
  } else if (_sinceStop < startLifetime) {
    // Starts on the Update after Stop and rests once startLifetime is reached.
    _sinceStop += dt;
  }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  // NonNegative applies to the field added just before it, so keep each one directly after its
  // field.
  t.Base<Behaviour>()
      .Field("duration", &ParticleSystem::duration)
      .NonNegative()
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .NonNegative()
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace Engine

// Registration only queues a builder, so these static objects may run before those of their base
// types.
ENGINE_REGISTER_TYPE(Engine::Material, "Material")
ENGINE_REGISTER_TYPE(Engine::Renderer, "Renderer")
ENGINE_REGISTER_TYPE(Engine::MeshRenderer, "MeshRenderer")
ENGINE_REGISTER_TYPE(Engine::SkinnedMeshRenderer, "SkinnedMeshRenderer")
ENGINE_REGISTER_TYPE(Engine::TrailRenderer, "TrailRenderer")
ENGINE_REGISTER_TYPE(Engine::ParticleSystem, "ParticleSystem")
