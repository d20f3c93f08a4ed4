/*
 * Ties the component's enabled lifetime to an entry in the physics service. Enabling stores a weak
 * pointer and a handle; later calls lock the pointer and pass the handle back, so they do nothing
 * once the service is gone.
 */
#include "engine/Physics/Collider.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflection/Reflection.h"

ENGINE_REGISTER_TYPE(Engine::Collider, "Collider")

namespace Engine {

Collider::~Collider() {
  // Normally released in OnDisable; this covers a component freed without one.
  if (_handle)
    if (auto world = _physics.lock()) world->DetachCollider(_handle);
}

void Collider::SetIsTrigger(bool value) {
  if (_isTrigger == value) return;
  _isTrigger = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own transform, so a body there wins over one on a parent; a
  // disabled body is skipped and the search continues upwards.
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (auto world = _physics.lock(); world && _handle) return world->ColliderBounds(_handle);
  return {transform() ? transform()->position() : glm::vec3(0.0f), glm::vec3(0.0f)};
}

bool Collider::IsAttached() const noexcept {
  auto world = _physics.lock();
  return world && world->IsColliderLive(_handle);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Base<Behaviour>().Field("isTrigger", &Collider::_isTrigger);
}

void Collider::OnEnable() {
  World* current = World::Current();
  if (!current) return;
  auto world = PhysicsWorld::Of(*current);
  _physics = world;
  _handle = world->AttachCollider(*this);
}

void Collider::OnDisable() {
  if (auto world = _physics.lock(); world && _handle) world->DetachCollider(_handle);
  // An empty handle keeps the destructor from detaching the same entry again.
  _handle = {};
}

void Collider::ShapeChanged() {
  // While detached there is no entry to update, so this does nothing.
  if (auto world = _physics.lock(); world && _handle) world->ColliderChanged(_handle);
}

}  // namespace Engine
