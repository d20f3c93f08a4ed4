/*
 * Describes a sphere to the collider base and reports real changes of centre or radius through
 * ShapeChanged, skipping the call when the value is the same.
 */
#include "engine/Physics/SphereCollider.h"

#include <cmath>

#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::SphereCollider, "SphereCollider")

namespace Engine {

void SphereCollider::SetCenter(glm::vec3 value) {
  if (_center == value) return;
  _center = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  if (_radius == value) return;
  _radius = value;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = _center;
  // A negative radius counts by its size, so -0.5 gives a sphere of 0.5, while radius() still
  // returns -0.5.
  shape.radius = std::abs(_radius);
  return shape;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("center", &SphereCollider::_center).Field("radius", &SphereCollider::_radius).NonNegative();
}

}  // namespace Engine
