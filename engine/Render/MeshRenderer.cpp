#include "engine/Render/MeshRenderer.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

Bounds PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Sphere:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Cylinder:
    case PrimitiveType::Capsule:
      return {{0, 0, 0}, {0.5f, 1.0f, 0.5f}};
    case PrimitiveType::Cone:
      return {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Plane:
      return {{0, 0, 0}, {5.0f, 0.0f, 5.0f}};
  }
  return {};
}

Material* Renderer::material() {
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

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Renderer, "Renderer")
ENGINE_REGISTER_TYPE(Engine::MeshRenderer, "MeshRenderer")
ENGINE_REGISTER_TYPE(Engine::SkinnedMeshRenderer, "SkinnedMeshRenderer")
ENGINE_REGISTER_TYPE(Engine::TrailRenderer, "TrailRenderer")
