#pragma once
// Draws a primitive (or a simple mesh file) with materials. Headless runs keep the data; physics
// and navigation read its bounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/Render/Bounds.h"
#include "engine/Render/Material.h"

namespace Engine {

#define PRIMITIVE_TYPE_MEMBERS(MEMBER) \
  MEMBER(Cube)                         \
  MEMBER(Sphere)                       \
  MEMBER(Cylinder)                     \
  MEMBER(Capsule)                      \
  MEMBER(Cone)                         \
  MEMBER(Plane)
enum class PrimitiveType { PRIMITIVE_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

// Local bounds of a unit primitive as game engines size them: cube 1 m, sphere diameter 1 m,
// cylinder and capsule 1 m wide and 2 m tall, cone 1 m wide and 1 m tall, plane 10 m × 10 m.
[[nodiscard]] Bounds PrimitiveBounds(PrimitiveType type);

class Renderer : public Behaviour {
public:
  std::vector<Ref<Material>> sharedMaterials;
  bool castShadows = true;

  [[nodiscard]] Material* sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Get();
  }
  // This renderer's own copy of its first material, made on first use (changes touch no other renderer).
  [[nodiscard]] Material* material();
  // Replaces the materials. An own copy already made takes the new first material's properties in
  // place, so whoever holds it (a hit flash) keeps changing what this renderer draws.
  void SetMaterials(std::vector<Ref<Material>> materials);
  // What is drawn: the own copy when one was made, else the shared material (null when none).
  [[nodiscard]] const Material* drawnMaterial() const { return _instance ? _instance.get() : sharedMaterial(); }
  [[nodiscard]] virtual Bounds localBounds() const { return {}; }
  // World-space box around the local bounds under the transform.
  [[nodiscard]] Bounds bounds() const;

  static void Reflect(TypeBuilder<Renderer>& t);

private:
  std::unique_ptr<Material> _instance;
};

class MeshRenderer final : public Renderer {
public:
  PrimitiveType primitive = PrimitiveType::Cube;
  std::string meshFile;  // optional simple mesh for the client; bounds still come from the primitive

  [[nodiscard]] Bounds localBounds() const override { return PrimitiveBounds(primitive); }
  static void Reflect(TypeBuilder<MeshRenderer>& t);
};

// A skinned character mesh: bounds set on the template (the client poses it).
class SkinnedMeshRenderer final : public Renderer {
public:
  Bounds localBoundsBox{{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}};
  std::string meshFile;
  [[nodiscard]] Bounds localBounds() const override { return localBoundsBox; }
  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

class TrailRenderer final : public Renderer {
public:
  float time = 0.3f;  // seconds a point of the trail lasts
  float width = 0.2f;
  bool emitting = true;
  void Clear() { _cleared++; }
  [[nodiscard]] int ClearCount() const noexcept { return _cleared; }
  static void Reflect(TypeBuilder<TrailRenderer>& t);

private:
  int _cleared = 0;
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::PrimitiveType, PRIMITIVE_TYPE_MEMBERS)
#undef PRIMITIVE_TYPE_MEMBERS
