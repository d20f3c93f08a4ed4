/*
 * Keeps colliders and rigid bodies in arrays of reusable slots and hands out handles made of a
 * slot index and a generation, so a handle to a freed slot can be told from one to its successor.
 * Attaching or detaching fills or clears the slot and queues the colliders it affects, whose
 * placement is settled later by the flush. Reads of pose, bounds and velocity flush first, so they
 * see queued changes applied, and fall back to a default or to the component's own values when
 * there is no Bullet object. Velocity, force and wake requests go through one gate that yields
 * only a dynamic body outside the step.
 */
#include "engine/Physics/PhysicsWorld.h"

// Colliders and rigid bodies: attaching, detaching, and the reads and writes their components make.

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

// ================================================================ colliders

PhysicsHandle PhysicsWorld::AttachCollider(Engine::Collider& collider) {
  RefuseDuringStep("attaching a collider");
  int index;
  if (!_freeColliders.empty()) {
    index = _freeColliders.back();
    _freeColliders.pop_back();
  } else {
    // The three arrays are indexed by the same slot number, so they must grow together.
    index = static_cast<int>(_colliders.size());
    _colliders.emplace_back();
    _slotInfo.emplace_back();
    _syncInfo.emplace_back();
  }
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  // The freed slot kept its old generation, so adding one makes every handle to the previous
  // collider stale. A slot freed at 3 comes back as 4, and a handle still carrying 3 fails
  // IsColliderLive. On wrap-around 0 is skipped, so no attached slot carries it.
  std::uint32_t generation = slot.generation + 1;
  if (generation == 0) generation = 1;
  // A freed slot keeps its lists' storage for the next collider (see DetachCollider).
  std::vector<Overlap> inside = std::move(slot.inside);
  std::vector<ColliderSlot::Near> near = std::move(slot.near);
  // Resetting the whole slot clears any placement left by its last user; the two lists are moved
  // out beforehand because this assignment would drop their storage.
  slot = ColliderSlot();
  slot.inside = std::move(inside);
  slot.near = std::move(near);
  slot.generation = generation;
  slot.alive = true;
  slot.component = &collider;
  // Null for any other kind of collider, which also skips the search through children below.
  slot.controller = dynamic_cast<CharacterController*>(&collider);
  // Bodies draw from the same counter, so serials give one attachment order across both.
  slot.serial = _nextSerial++;
  _slotInfo[static_cast<std::size_t>(index)] = {slot.serial, &collider, btTransform::getIdentity(), {}};
  _syncInfo[static_cast<std::size_t>(index)] = {collider.transform(), collider.gameObject(), 0, 0, SyncRole::Skip};
  Queue(index);
  _liveColliders++;
  // Colliders already attached below a controller now ride on it (unless something nearer claims
  // them): placed again at the flush, after it in attachment order.
  if (slot.controller) {
    _componentScratch.clear();
    collider.gameObject()->GetComponentsInChildren(_componentScratch);
    // A component found below may not be attached, or its handle may be out of date, so the slot
    // must also point back at this very component before it is queued.
    for (Engine::Collider* c : _componentScratch)
      if (c != &collider && ColliderAt(c->_handle) && _colliders[c->_handle.index].component == c)
        Queue(static_cast<int>(c->_handle.index));
  }
  return {static_cast<std::uint32_t>(index), generation};
}

void PhysicsWorld::DetachCollider(PhysicsHandle handle) {
  // A dead handle returns before the step check, so detaching twice does nothing the second time.
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot) return;
  RefuseDuringStep("detaching a collider");
  const int index = static_cast<int>(handle.index);
  // What rode on a controller falls to the next owner up: its key would otherwise name the next
  // controller to take this slot, and their pairs would be skipped as one owner's.
  if (slot->placement == Placement::Controller)
    for (std::size_t i = 0; i < _colliders.size(); ++i)
      if (static_cast<int>(i) != index && _colliders[i].alive && _colliders[i].ownerKey == slot->ownerKey)
        Queue(static_cast<int>(i));
  // Both calls work from the slot's recorded overlaps and placement, so they must run before the
  // slot is reset.
  ForgetOverlaps(index);
  Unplace(index);
  // Fetched again by index, so nothing below relies on the pointer taken before those calls.
  slot = &_colliders[handle.index];
  const std::uint32_t generation = slot->generation;
  std::vector<Overlap> inside = std::move(slot->inside);  // storage for the next collider here
  std::vector<ColliderSlot::Near> near = std::move(slot->near);
  inside.clear();
  near.clear();
  *slot = ColliderSlot();
  slot->generation = generation;
  slot->inside = std::move(inside);
  slot->near = std::move(near);
  // Clears the copied component, transform and game object pointers, which must not outlive the
  // collider.
  _slotInfo[static_cast<std::size_t>(index)] = {};
  _syncInfo[static_cast<std::size_t>(index)] = {};
  _freeColliders.push_back(index);
  _liveColliders--;
}

void PhysicsWorld::ColliderChanged(PhysicsHandle handle) {
  if (ColliderAt(handle)) Queue(static_cast<int>(handle.index));
}

bool PhysicsWorld::IsColliderLive(PhysicsHandle handle) const noexcept {
  // The index is tested against the array size before the slot is read; the generation then
  // rejects a handle whose slot has been taken by another collider.
  return handle && handle.index < _colliders.size() && _colliders[handle.index].alive &&
         _colliders[handle.index].generation == handle.generation;
}

Bounds PhysicsWorld::ColliderBounds(PhysicsHandle handle) {
  // Flushing can give the collider a new placement or shape, so the slot is looked up only
  // afterwards.
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || !slot->shape) return {};
  btTransform world;
  if (slot->placement == Placement::BodyChild) {
    const BodySlot& body = _bodies[static_cast<std::size_t>(slot->body)];
    // A child has no world transform of its own here; it is the body's pose times the child's
    // local pose. With an unrotated body at (10, 0, 0) and a child at (0, 2, 0), the result is
    // (10, 2, 0).
    world = body.body->getWorldTransform() * ToBt(slot->childPosition, slot->childRotation);
  } else if (slot->object) {
    world = slot->object->getWorldTransform();
  } else {
    return {};
  }
  btVector3 lo, hi;
  slot->shape->getAabb(world, lo, hi);
  return Bounds::FromMinMax(ToGlm(lo), ToGlm(hi));
}

PhysicsWorld::ColliderSlot* PhysicsWorld::ColliderAt(PhysicsHandle handle) {
  // The pointer goes straight into the array, so it must not be kept across an attach, which may
  // grow the array.
  return IsColliderLive(handle) ? &_colliders[handle.index] : nullptr;
}

int PhysicsWorld::ColliderSlotOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return -1;
  // The user index names a body slot on a body's object and a collider slot on any other kind, so
  // the kind decides how it is read.
  const int index = object->getUserIndex();
  if (index < 0) return -1;
  if (KindOf(object) != Kind::Body) return index;
  const BodySlot& body = _bodies[static_cast<std::size_t>(index)];
  if (body.children.empty()) return -1;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body.children.size())
    return body.children[static_cast<std::size_t>(childIndex)];
  // Without a usable child index only a body with a single child has a clear answer; with three
  // children the result is -1.
  return body.children.size() == 1 ? body.children[0] : -1;
}

// ================================================================ bodies

PhysicsHandle PhysicsWorld::AttachBody(Rigidbody& component) {
  RefuseDuringStep("attaching a rigid body");
  int index;
  if (!_freeBodies.empty()) {
    index = _freeBodies.back();
    _freeBodies.pop_back();
  } else {
    index = static_cast<int>(_bodies.size());
    _bodies.emplace_back();
  }
  BodySlot& body = _bodies[static_cast<std::size_t>(index)];
  // Works as for colliders: the generation moves on with each reuse and skips 0.
  std::uint32_t generation = body.generation + 1;
  if (generation == 0) generation = 1;
  // A freed slot keeps its child list's storage (see DetachBody): pooled pickups come back often.
  std::vector<int> children = std::move(body.children);
  body = BodySlot();
  body.children = std::move(children);
  body.generation = generation;
  body.alive = true;
  body.component = &component;
  body.serial = _nextSerial++;
  body.dirty = true;
  _dirtyBodies.push_back(index);
  _liveBodies++;
  ListForWrite(index);
  // Colliders already attached below it now belong to it (unless a nearer body claims them).
  _componentScratch.clear();
  component.gameObject()->GetComponentsInChildren(_componentScratch);
  for (Engine::Collider* c : _componentScratch)
    if (ColliderAt(c->_handle) && _colliders[c->_handle.index].component == c)
      Queue(static_cast<int>(c->_handle.index));
  return {static_cast<std::uint32_t>(index), generation};
}

void PhysicsWorld::DetachBody(PhysicsHandle handle) {
  BodySlot* body = BodyAt(handle);
  if (!body) return;
  RefuseDuringStep("detaching a rigid body");
  const int index = static_cast<int>(handle.index);
  // The body has to leave the Bullet world before the slot is reset below, since the reset lets go
  // of it.
  if (body->inWorld) RemoveBodyFromWorld(*body);
  UnlistForWrite(index);
  // Its colliders fall to the next body up, or become static; riders lose their owner.
  for (int c : body->children) {
    // The child must stop naming this body slot, because the next attached body may take the same
    // index.
    ColliderSlot& slot = _colliders[static_cast<std::size_t>(c)];
    slot.placement = Placement::None;
    slot.body = -1;
    slot.childIndex = -1;
    Queue(c);
  }
  // Riders are the triggers below it (a solid collider there is one of its children): only they
  // are looked for, and only when it has any, since pooled pickups detach bodies many times a frame.
  for (std::size_t k = 0; k < _triggers.size() && body->riders > 0; ++k) {
    ColliderSlot& rider = _colliders[static_cast<std::size_t>(_triggers[k])];
    // A rider stores its owning body as twice the slot index, so riders of body 5 carry key 10.
    if (rider.ownerKey != 2 * index) continue;
    rider.ownerKey = kNoOwner;  // placed again at the next flush; the count goes with this body
    body->riders--;
    Queue(_triggers[k]);
  }
  const std::uint32_t generation = body->generation;
  std::vector<int> children = std::move(body->children);  // its storage serves the next body here
  children.clear();
  *body = BodySlot();
  body->generation = generation;
  body->children = std::move(children);
  _freeBodies.push_back(index);
  _liveBodies--;
}

bool PhysicsWorld::IsBodyLive(PhysicsHandle handle) const noexcept {
  return handle && handle.index < _bodies.size() && _bodies[handle.index].alive &&
         _bodies[handle.index].generation == handle.generation;
}

PhysicsWorld::BodySlot* PhysicsWorld::BodyAt(PhysicsHandle handle) {
  return IsBodyLive(handle) ? &_bodies[handle.index] : nullptr;
}

btRigidBody* PhysicsWorld::DynamicBody(PhysicsHandle handle) {
  // Returns null during the step, for a dead handle, for a body not yet built and for a kinematic
  // one. Callers treat null as nothing to do, so their request is dropped without an error.
  if (_inStep) return nullptr;
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body || !body->body || body->component->_isKinematic) return nullptr;
  return body->body.get();
}

void PhysicsWorld::BodySettingsChanged(PhysicsHandle handle) {
  RefuseDuringStep("changing a rigid body");
  // The body is looked up after the flush; if it still has no Bullet body there is nothing to
  // apply the settings to.
  Flush();
  if (BodySlot* body = BodyAt(handle); body && body->body) ApplyBodySettings(*body);
}

void PhysicsWorld::SetBodyKinematic(PhysicsHandle handle, bool /*kinematic*/) {
  RefuseDuringStep("switching a rigid body between kinematic and dynamic");
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body || !body->body) return;
  // Bullet keeps its pair and island state per body: take it out, change it, put it back.
  if (body->inWorld) RemoveBodyFromWorld(*body);
  ApplyBodySettings(*body);
  // Bullet works out a kinematic body's velocity from the gap between this transform and the
  // current one, so an old value here would read as sudden movement.
  body->body->setInterpolationWorldTransform(body->body->getWorldTransform());
  AddBodyToWorld(*body);
}

glm::vec3 PhysicsWorld::BodyVelocity(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  // Until a Bullet body exists the component's stored velocity is the answer; a dead handle gives
  // zero.
  if (!body || !body->body) return body ? body->component->_velocity : glm::vec3(0.0f);
  return ToGlm(body->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(PhysicsHandle handle, glm::vec3 velocity) {
  if (btRigidBody* body = DynamicBody(handle)) {
    // The factor removes motion along locked axes: (3, 4, 5) with factor (1, 0, 1) becomes (3, 0,
    // 5).
    body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
    // Setting a velocity does not wake a sleeping body in Bullet, so it would stay still without
    // this.
    body->activate(true);
  }
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body || !body->body) return body ? body->component->_angularVelocity : glm::vec3(0.0f);
  return ToGlm(body->body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(PhysicsHandle handle, glm::vec3 velocity) {
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
    body->activate(true);
  }
}

void PhysicsWorld::AddBodyForce(PhysicsHandle handle, glm::vec3 force, ForceMode mode) {
  btRigidBody* body = DynamicBody(handle);
  if (!body) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides the force by the mass again, so the mass cancels out: 10 on a body of mass
      // 2 becomes a force of 20 and accelerates it by 10.
      body->applyCentralForce(f * body->getMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the linear factor itself for forces and impulses, but not when a velocity
      // is set, so it is applied by hand here.
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void PhysicsWorld::AddBodyTorque(PhysicsHandle handle, glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = DynamicBody(handle);
  if (!body) return;
  const btVector3 t = ToBt(torque);
  const float dt = _world->time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    // Without the mass: the angular velocity changes by the given amount (per second for Acceleration).
    case ForceMode::Acceleration:
      // Changes the velocity at once by one fixed step's share: 10 with a step of 0.02 adds 0.2. A
      // caller wanting steady acceleration has to call this each fixed step.
      body->setAngularVelocity(body->getAngularVelocity() + t * dt * body->getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

glm::vec3 PhysicsWorld::BodyPosition(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body) return glm::vec3(0.0f);
  // Before the Bullet body is built, the Transform holds the only pose there is.
  if (!body->body) return body->component->transform()->position();
  return ToGlm(body->body->getWorldTransform().getOrigin());
}

glm::quat PhysicsWorld::BodyRotation(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  // glm takes w first, so this is the identity rotation.
  if (!body) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (!body->body) return body->component->transform()->rotation();
  return ToGlm(body->body->getWorldTransform().getRotation());
}

void PhysicsWorld::MoveBody(PhysicsHandle handle, const glm::vec3* position, const glm::quat* rotation) {
  // Only records the target, without flushing or touching the Bullet body. Position and rotation
  // are kept separately, so either may be null, and a later call replaces a target still waiting.
  BodySlot* body = BodyAt(handle);
  if (!body) return;
  if (position) {
    body->hasMovePosition = true;
    body->movePosition = *position;
  }
  if (rotation) {
    body->hasMoveRotation = true;
    // Normalized because a rotation must have unit length: (2, 0, 0, 0) is stored as (1, 0, 0, 0).
    body->moveRotation = glm::normalize(*rotation);
  }
}

void PhysicsWorld::SleepBody(PhysicsHandle handle) {
  if (btRigidBody* body = DynamicBody(handle)) {
    // Velocities are cleared first, otherwise the body would carry on with its old motion when
    // woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::WakeBody(PhysicsHandle handle) {
  if (btRigidBody* body = DynamicBody(handle)) body->activate(true);
}

bool PhysicsWorld::IsBodySleeping(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  // A body that Bullet is merely about to put to sleep still counts as awake, and a dead handle
  // gives false.
  return body && body->body && body->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
