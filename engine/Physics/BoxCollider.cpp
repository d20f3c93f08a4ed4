/*
 * Stores a box's local centre and edge lengths, reports real changes through ShapeChanged, and
 * builds the collider shape on request.
 */
#include "engine/Physics/BoxCollider.h"

#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::BoxCollider, "BoxCollider")

namespace Engine {

void BoxCollider::SetCenter(glm::vec3 value) {
  // An equal value returns early, so ShapeChanged runs only after a real change.
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 value) {
  if (_size == value) return;
  _size = value;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = _center;
  // Halves full edges and drops signs: size (2, -4, 1) gives half extents (1, 2, 0.5).
  shape.halfExtents = glm::abs(_size) * 0.5f;
  return shape;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("center", &BoxCollider::_center).Field("size", &BoxCollider::_size);
}

}  // namespace Engine
