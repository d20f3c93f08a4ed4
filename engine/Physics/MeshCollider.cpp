/*
 * Derives a collision shape from the local bounds of the object's renderer, refined by the
 * primitive when that renderer is a MeshRenderer. Shape() computes the result afresh on each call
 * and stores nothing here.
 */
#include "engine/Physics/MeshCollider.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"

ENGINE_REGISTER_TYPE(Engine::MeshCollider, "MeshCollider")

namespace Engine {
namespace {
// Half thickness of the box standing in for a plane: enough for a sweep or a resting body to find.
constexpr float kPlaneHalfThickness = 0.05f;
}  // namespace

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  const Renderer* renderer = gameObject() ? gameObject()->GetComponent<Renderer>() : nullptr;
  if (!renderer) {
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::vec3(0.5f);
    return shape;
  }
  const Bounds local = renderer->localBounds();
  const glm::vec3 e = glm::abs(local.extents);
  // Centre and half extents are filled in before the type test, so the cases below override only
  // what differs from a box.
  shape.center = local.center;
  shape.halfExtents = e;
  const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
  if (!mesh) return shape;  // a box around the bounds
  switch (mesh->primitive) {
    case PrimitiveType::Cube:
      shape.kind = ColliderShape::Kind::Box;
      break;
    case PrimitiveType::Sphere:
      shape.kind = ColliderShape::Kind::Sphere;
      // The longest half extent wins, so uneven bounds of (1, 2, 1) give radius 2.
      shape.radius = std::max({e.x, e.y, e.z});
      break;
    case PrimitiveType::Capsule:
      shape.kind = ColliderShape::Kind::Capsule;
      shape.radius = std::max(e.x, e.z);
      // Height runs end to end: half extents (0.5, 1, 0.5) give radius 0.5 and height 2.
      shape.height = e.y * 2.0f;
      shape.direction = CapsuleDirection::Y;
      break;
    case PrimitiveType::Cylinder:
      shape.kind = ColliderShape::Kind::Cylinder;
      shape.halfExtents = glm::vec3(std::max(e.x, e.z), e.y, std::max(e.x, e.z));
      break;
    case PrimitiveType::Cone:
      shape.kind = ColliderShape::Kind::Cone;
      shape.radius = std::max(e.x, e.z);
      shape.height = e.y * 2.0f;
      break;
    case PrimitiveType::Plane:
      shape.kind = ColliderShape::Kind::Box;
      shape.halfExtents = glm::vec3(e.x, kPlaneHalfThickness, e.z);
      // Lowering the centre by the half thickness keeps the top face on the plane: with the plane
      // at y = 0 the box spans -0.1 to 0.
      shape.center = local.center - glm::vec3(0.0f, kPlaneHalfThickness, 0.0f);
      break;
  }
  return shape;
}

void MeshCollider::OnEnable() {
  // This only warns; the base class still attaches the collider, with the fallback box from
  // Shape().
  if (!GetComponent<Renderer>())
    Log::Warning("MeshCollider on " + gameObject()->name() +
                 " has no renderer to fit; it uses a 1 m box. Add a MeshRenderer or use a BoxCollider.");
  Collider::OnEnable();
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Base<Collider>().Field("convex", &MeshCollider::convex);
}

}  // namespace Engine
