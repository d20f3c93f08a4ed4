/*
 * Turns one engine component into triangles for a navigation build. CollectEngineSource picks the
 * component family from the requested kind, then hands a collider or a mesh renderer to its
 * helper, which switches on the shape and appends a primitive to the caller's geometry. The
 * helpers place each primitive with a world matrix built from the object's transform and the
 * shape's local centre. Nothing is kept between calls.
 */
#include "engine/Navigation/NavMeshSourceAdapters.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshGeometry.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshRenderer.h"

namespace Engine {
namespace {

// The unit capsule of NavMeshGeometry runs along Y; these turn Y onto the collider's axis.
glm::mat4 AxisFromY(CapsuleDirection direction) {
  switch (direction) {
    case CapsuleDirection::X:
      // By the right-hand rule, -90° about Z takes +Y to +X, and below, +90° about X takes +Y to
      // +Z.
      return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z:
      return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y:
      break;
  }
  return glm::mat4(1.0f);
}

// Colliders give their physics shape; triggers are not ground or walls.
void AddCollider(const Collider& collider, NavMeshGeometry& out) {
  if (collider.isTrigger()) return;
  const Transform& t = *collider.transform();
  const glm::mat4 toWorld = t.localToWorldMatrix();
  const ColliderShape s = collider.Shape();
  // Translating on the right applies the centre in local space, so the object's rotation and scale
  // act on it too.
  const glm::mat4 local = glm::translate(toWorld, s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      out.AddBox(glm::scale(local, s.halfExtents * 2.0f));
      break;
    case ColliderShape::Kind::Sphere: {
      // As physics sizes it: the radius follows the largest scale axis.
      const glm::vec3 scale = glm::abs(t.lossyScale());
      // Radius 0.5 under scale (1, 2, -3) gives 2 * 0.5 * 3 = 3. The matrix below starts from
      // identity because toWorld would apply the scale a second time.
      const float diameter = 2.0f * s.radius * std::max({scale.x, scale.y, scale.z});
      out.AddSphere(glm::scale(glm::translate(glm::mat4(1.0f), t.TransformPoint(s.center)), glm::vec3(diameter)));
      break;
    }
    case ColliderShape::Kind::Capsule:
      out.AddCapsule(local * AxisFromY(s.direction), s.radius, s.height);
      break;
    case ColliderShape::Kind::Cylinder:
      out.AddCylinder(glm::scale(local, s.halfExtents * 2.0f));
      break;
    case ColliderShape::Kind::Cone:
      out.AddCone(glm::scale(local, glm::vec3(s.radius * 2.0f, s.height, s.radius * 2.0f)));
      break;
  }
}

// Mesh renderers give their primitive, sized by its local bounds.
void AddRenderer(const MeshRenderer& renderer, NavMeshGeometry& out) {
  const Bounds b = renderer.localBounds();
  const glm::mat4 local = glm::translate(renderer.transform()->localToWorldMatrix(), b.center);
  const glm::vec3 size = glm::abs(b.extents) * 2.0f;
  switch (renderer.primitive) {
    case PrimitiveType::Cube:
      out.AddBox(glm::scale(local, size));
      break;
    case PrimitiveType::Sphere:
      out.AddSphere(glm::scale(local, size));
      break;
    case PrimitiveType::Cylinder:
      out.AddCylinder(glm::scale(local, size));
      break;
    case PrimitiveType::Capsule:
      // Radius and height go in as numbers, not as scale: size (1, 2, 1) gives radius 0.5 and
      // height 2.
      out.AddCapsule(local, std::max(size.x, size.z) * 0.5f, size.y);
      break;
    case PrimitiveType::Cone:
      out.AddCone(glm::scale(local, size));
      break;
    case PrimitiveType::Plane:
      // A flat plane's bounds can have zero height; a Y scale of 1 keeps the matrix from
      // collapsing.
      out.AddQuad(glm::scale(local, glm::vec3(size.x, 1.0f, size.z)));
      break;
  }
}

}  // namespace

// True means the component matched the kind, not that geometry was added: a trigger collider also
// returns true.
bool CollectEngineSource(const Component& component, NavMeshCollectGeometry kind, NavMeshGeometry& out) {
  if (kind == NavMeshCollectGeometry::PhysicsColliders) {
    if (const auto* collider = dynamic_cast<const Collider*>(&component)) {
      AddCollider(*collider, out);
      return true;
    }
  } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&component)) {
    AddRenderer(*renderer, out);
    return true;
  }
  return false;
}

}  // namespace Engine
