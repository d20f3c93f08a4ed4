/*
 * Keeps a capsule's dimensions and builds a fresh ColliderShape from them on request; each setter
 * stores its value before calling ShapeChanged, so a shape built from then on has the new value.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <cmath>

#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::CapsuleCollider, "CapsuleCollider")

namespace Engine {

void CapsuleCollider::SetCenter(glm::vec3 value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (_height == value) return;
  _height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
  if (_direction == value) return;
  _direction = value;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = _center;
  // The setters keep whatever sign they are given, so it is dropped here: a stored radius of -0.5
  // yields 0.5.
  shape.radius = std::abs(_radius);
  shape.height = std::abs(_height);
  shape.direction = _direction;
  return shape;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  // The fields bind the members themselves, not the setters with their equality check and
  // ShapeChanged call.
  t.Base<Collider>()
      .Field("center", &CapsuleCollider::_center)
      .Field("radius", &CapsuleCollider::_radius)
      .NonNegative()
      .Field("height", &CapsuleCollider::_height)
      .NonNegative()
      .Field("direction", &CapsuleCollider::_direction);
}

}  // namespace Engine
