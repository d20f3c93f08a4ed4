/*
 * Gives a renderer its own material on demand and a world box built from its local one. material()
 * makes the copy once, and SetMaterials then rewrites that same object instead of replacing it.
 * bounds() stores nothing: each call starts from the virtual localBounds() and the current
 * transform.
 */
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
    // Centred half a unit up, so the box spans y from 0 to 1 and stands on the origin.
    case PrimitiveType::Cone:
      return {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Plane:
      return {{0, 0, 0}, {5.0f, 0.0f, 5.0f}};
  }
  return {};
}

namespace {
// The maps are copied by value, so later edits to the copy do not reach the shared asset.
void CopyMaterialInto(Material& copy, const Material& shared) {
  copy.SetName(shared.name() + " (Instance)");
  copy.shader = shared.shader;
  copy.floats = shared.floats;
  copy.colors = shared.colors;
}
}  // namespace

Material* Renderer::material() {
  if (!_instance) {
    _instance = std::make_unique<Material>();
    if (Material* shared = sharedMaterial()) CopyMaterialInto(*_instance, *shared);
  }
  return _instance.get();
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
  // Must come first, because sharedMaterial() below reads the new list.
  sharedMaterials = std::move(materials);
  if (!_instance) return;
  if (Material* shared = sharedMaterial()) {
    CopyMaterialInto(*_instance, *shared);
  } else {
    // Nothing to copy from, so the properties go back to defaults in place and pointers from
    // material() stay valid.
    _instance->shader = "Standard";
    _instance->floats.clear();
    _instance->colors.clear();
  }
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (!t) return local;
  // Starts at the transformed centre because Encapsulate only grows; a default box would always
  // take in the world origin.
  Bounds world{t->TransformPoint(local.center), glm::vec3(0.0f)};
  const glm::vec3 lo = local.min(), hi = local.max();
  // Each bit of i picks low or high on one axis: i = 5 gives hi.x, lo.y, hi.z.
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
