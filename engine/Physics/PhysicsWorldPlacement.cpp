/*
 * Turns colliders and rigidbodies into Bullet objects and keeps their shapes, layer filters and
 * write order current. Changes are deferred: colliders are queued and bodies marked dirty, then
 * Flush places the colliders, rebuilds the dirty bodies and finally frees replaced shapes. That
 * order matters, because placing a collider under a body only adds it to the body's children, and
 * the rebuild joins them into one shape. Owner keys tie objects together: 2 * index for a body, 2
 * * index + 1 for a controller, so parity tells them apart. Serials order every list, which makes
 * results independent of slot numbers.
 */
#include "engine/Physics/PhysicsWorld.h"

// Placement: building Bullet objects and shapes for colliders and bodies, layer filters, write order.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

float MaxComponent(glm::vec3 v) {
  return std::max({v.x, v.y, v.z});
}

// Bullet damping d applies v *= (1 - d)^dt; we want v *= 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  // Zero drag means no damping, and a zero step would divide by zero below.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float perStep = 1.0f / (1.0f + drag * dt);
  // With drag 1 and dt 0.02, perStep is about 0.980; raised to the 50th power it is about 0.372,
  // so d is about 0.628. Bullet's (1 - d)^0.02 then gives 0.980 back.
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

bool NearlyEqual(glm::vec3 a, glm::vec3 b, float tolerance) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}
bool NearlyEqual(glm::quat a, glm::quat b, float tolerance) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  return std::abs(glm::dot(a, b)) >= 1.0f - tolerance;
}

// Builds a convex shape with the scale baked in. Mirroring is removed by taking absolute scales,
// and sizes are held to at least 1e-4 so that a zero scale leaves no degenerate shape. Round
// cross-sections cannot stretch unevenly, so they take the larger of the scales across them.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& d, glm::vec3 lossyScale) {
  const glm::vec3 s = glm::abs(lossyScale);
  auto dim = [](float v) { return std::max(v, 1e-4f); };
  switch (d.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(glm::max(d.halfExtents * s, glm::vec3(1e-4f))));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(dim(d.radius * MaxComponent(s)));
    case ColliderShape::Kind::Capsule: {
      const int axis = static_cast<int>(d.direction);
      const float along = s[axis];
      // The other two axes are found by wrapping around: for axis 1 they are 2 and 0.
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = dim(d.radius * across);
      // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder of
      // 1. A capsule shorter than its diameter becomes a sphere.
      const float cylinder = std::max(0.0f, d.height * along - 2.0f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Cylinder: {
      const float radius = dim(d.halfExtents.x * std::max(s.x, s.z));
      return std::make_unique<btCylinderShape>(btVector3(radius, dim(d.halfExtents.y * s.y), radius));
    }
    case ColliderShape::Kind::Cone:
      return std::make_unique<btConeShape>(dim(d.radius * std::max(s.x, s.z)), dim(d.height * s.y));
  }
  // Reached only for a kind the switch does not list; callers use the result without a null check.
  return std::make_unique<btSphereShape>(0.5f);
}

}  // namespace

// Repeated calls before a flush cost nothing, as the flag lets a slot into _pending once. The sync
// role is Skip until Flush has placed the collider and RefreshSyncRole sets the real one.
void PhysicsWorld::Queue(int slot) {
  ColliderSlot& s = _colliders[static_cast<std::size_t>(slot)];
  if (s.queued) return;
  s.queued = true;
  _syncInfo[static_cast<std::size_t>(slot)].role = SyncRole::Skip;
  _pending.push_back(slot);
}

void PhysicsWorld::RefreshSyncRole(int index) {
  const ColliderSlot& s = _colliders[static_cast<std::size_t>(index)];
  SyncInfo& info = _syncInfo[static_cast<std::size_t>(index)];
  info.layer = s.layer;
  if (!s.alive || s.queued || s.placement == Placement::None)
    info.role = SyncRole::Skip;
  else
    info.role = s.placement == Placement::BodyChild ? SyncRole::BodyChild : SyncRole::Follow;
}

// Brings Bullet up to date with all queued changes. Colliders go before bodies because Place and
// Unplace are what mark bodies dirty.
void PhysicsWorld::Flush() {
  if (_matrixVersion != Physics::LayerMatrixVersion()) RefreshFilters();
  if (!_pending.empty()) {
    // Placement in attachment order, so Bullet sees objects in the same order on every run.
    std::sort(_pending.begin(), _pending.end(), [this](int a, int b) {
      return _colliders[static_cast<std::size_t>(a)].serial < _colliders[static_cast<std::size_t>(b)].serial;
    });
    for (std::size_t i = 0; i < _pending.size(); ++i) {
      ColliderSlot& s = _colliders[static_cast<std::size_t>(_pending[i])];
      // The slot may have died or been placed since it was queued, so both flags are checked again
      // here.
      if (!s.alive || !s.queued) continue;
      s.queued = false;
      Place(_pending[i]);
      RefreshSyncRole(_pending[i]);
    }
    _pending.clear();
  }
  if (!_dirtyBodies.empty()) {
    std::sort(_dirtyBodies.begin(), _dirtyBodies.end(), [this](int a, int b) {
      return _bodies[static_cast<std::size_t>(a)].serial < _bodies[static_cast<std::size_t>(b)].serial;
    });
    // Equal indexes have equal serials, so the sort has put duplicates side by side, as
    // std::unique needs.
    _dirtyBodies.erase(std::unique(_dirtyBodies.begin(), _dirtyBodies.end()), _dirtyBodies.end());
    for (int b : _dirtyBodies)
      if (_bodies[static_cast<std::size_t>(b)].alive && _bodies[static_cast<std::size_t>(b)].dirty) RebuildBody(b);
    _dirtyBodies.clear();
  }
  // Only now: until the bodies were rebuilt, Bullet could still point at these shapes.
  _retiredShapes.clear();
}

// Walks up from the collider's own transform and stops at the nearest live owner; on one object a
// rigidbody is tried before a controller. Body 3 gives key 6, controller slot 3 gives key 7. Under
// a controller, body stays -1, and with no owner at all both outputs keep their defaults.
void PhysicsWorld::ResolveOwner(const ColliderSlot& slot, int& body, int& ownerKey) const {
  body = -1;
  ownerKey = kNoOwner;
  for (const Transform* t = slot.component->transform(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (const Rigidbody* rb = go->GetComponent<Rigidbody>()) {
      // The slot must also name this very component, not just be live.
      if (IsBodyLive(rb->_handle) && _bodies[rb->_handle.index].component == rb) {
        body = static_cast<int>(rb->_handle.index);
        ownerKey = 2 * body;
        return;
      }
    }
    if (const CharacterController* cc = go->GetComponent<CharacterController>()) {
      // A controller is not its own owner, so the search goes on above it; Place then gives it its
      // own key.
      if (cc != slot.controller && IsColliderLive(cc->_handle)) {
        ownerKey = 2 * static_cast<int>(cc->_handle.index) + 1;
        return;
      }
    }
  }
}

// The old shape is retired rather than freed, since a body may refer to it until it is rebuilt.
// builtScale lets RebuildBody tell whether the shape still fits.
void PhysicsWorld::BuildColliderShape(ColliderSlot& slot, const Pose& pose) {
  if (slot.shape) _retiredShapes.push_back(std::move(slot.shape));
  slot.shape = MakeShape(slot.desc, pose.scale);
  slot.shape->setUserIndex(slot.layer + 1);
  slot.builtScale = pose.scale;
  // The X and Z capsules derive from btCapsuleShape, so this matches all three axes. Bullet's half
  // height ends where the caps begin, so a capsule of height 2 and radius 0.5 stores 0.5 + 0.5 =
  // 1.
  if (auto* capsule = dynamic_cast<btCapsuleShape*>(slot.shape.get())) {
    slot.capsuleRadius = capsule->getRadius();
    slot.capsuleHalfHeight = capsule->getHalfHeight() + capsule->getRadius();
  }
}

// Places a collider from scratch, whatever it was before, in one of four ways: child of a body,
// controller, trigger or static. A controller is never a trigger or a body child, even below a
// rigidbody.
void PhysicsWorld::Place(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  // Read before Unplace, which resets the placement.
  const bool wasTrigger = slot.placement == Placement::Trigger;
  // Must come before ResolveOwner overwrites ownerKey: Unplace takes a trigger's rider off the
  // body that the old key names.
  Unplace(index);
  Engine::Collider& c = *slot.component;
  slot.layer = c.gameObject()->layer();
  slot.desc = c.Shape();
  const bool trigger = !slot.controller && c.isTrigger();
  // A collider that stops being a trigger leaves _triggers, so no later diff would report its
  // exits; they are queued here. One that stays a trigger keeps its set, and the next diff sorts
  // out the changes.
  if (wasTrigger && !trigger) {
    for (const Overlap& o : slot.inside) {
      _colliders[static_cast<std::size_t>(o.slot)].insideCount--;
      QueueTriggerEvent(EventKind::TriggerExit, index, o.slot);
    }
    slot.inside.clear();
  }
  int body = -1;
  ResolveOwner(slot, body, slot.ownerKey);
  const Pose pose = PoseOf(*c.transform(), slot.desc.center);
  slot.pose = pose;
  _syncInfo[static_cast<std::size_t>(index)].poseStamp = 0;  // checked again at the next sync
  // Shape, layer or owner may have changed, so surroundings remembered for a controller no longer
  // count.
  slot.nearValid = false;
  BuildColliderShape(slot, pose);

  // A child gets no Bullet object of its own. It joins the body's children at its serial position,
  // and the body is marked dirty for the later half of Flush.
  if (!slot.controller && !trigger && body >= 0) {
    slot.placement = Placement::BodyChild;
    slot.body = body;
    BodySlot& b = _bodies[static_cast<std::size_t>(body)];
    auto at = std::lower_bound(b.children.begin(), b.children.end(), slot.serial, [this](int s, std::uint64_t serial) {
      return _colliders[static_cast<std::size_t>(s)].serial < serial;
    });
    b.children.insert(at, index);
    if (!b.dirty) {
      b.dirty = true;
      _dirtyBodies.push_back(body);
    }
    return;
  }

  Kind kind;
  if (slot.controller) {
    kind = Kind::Controller;
    slot.placement = Placement::Controller;
    _controllerSlots.push_back(index);
    slot.ownerKey = 2 * index + 1;  // its own children ride on it
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Controllers stay upright: the transform's rotation is dropped, as it is in the sweeps.
    slot.object->setWorldTransform(ToBt(pose.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  } else if (trigger) {
    kind = Kind::Trigger;
    slot.placement = Placement::Trigger;
    slot.object = std::make_unique<btGhostObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    slot.object->setWorldTransform(ToBt(pose.point, pose.rotation));
    // CollectTriggers walks this list in order, so keeping it sorted by serial fixes the order of
    // trigger events.
    auto at = std::lower_bound(_triggers.begin(), _triggers.end(), slot.serial, [this](int s, std::uint64_t serial) {
      return _colliders[static_cast<std::size_t>(s)].serial < serial;
    });
    _triggers.insert(at, index);
    // A body attached above later places this again (AttachBody queues what is below it).
    bool underBody = false;
    for (const Transform* t = c.transform(); t && !underBody; t = t->parent())
      underBody = t->gameObject()->GetComponent<Rigidbody>() != nullptr;
    _syncInfo[static_cast<std::size_t>(index)].underBody = underBody;
    // An even key names a body. Unplace undoes this count using the same key, so ownerKey must not
    // change while the trigger is placed.
    if (slot.ownerKey != kNoOwner && slot.ownerKey % 2 == 0)
      _bodies[static_cast<std::size_t>(slot.ownerKey / 2)].riders++;
  } else {
    kind = Kind::Static;
    slot.placement = Placement::Static;
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    slot.object->setWorldTransform(ToBt(pose.point, pose.rotation));
  }
  slot.object->setCollisionShape(slot.shape.get());
  // The three user indexes lead from a Bullet object back to its slot, kind and owner; KindOf and
  // ControllerFilter read them during queries.
  slot.object->setUserIndex(index);
  slot.object->setUserIndex2(static_cast<int>(kind));
  slot.object->setUserIndex3(slot.ownerKey);
  _dynamics->addCollisionObject(slot.object.get(), GroupOf(slot.layer), MaskOf(slot.layer));
  // Static objects and triggers are not simulated: Bullet skips their bounds each step and we
  // re-box them when they move. A controller stays awake so that it wakes the bodies it walks into.
  slot.object->setActivationState(kind == Kind::Controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  SlotInfo& info = _slotInfo[static_cast<std::size_t>(index)];
  // A controller gets an empty query shape here.
  info.shape = kind == Kind::Controller ? QueryShape{} : QueryShape::Of(*slot.shape);
  info.transform = slot.object->getWorldTransform();
}

// Needs a slot that owns a Bullet object, so it must not be called for a body's child or an
// unplaced slot.
void PhysicsWorld::RememberQueryPose(int index) {
  _slotInfo[static_cast<std::size_t>(index)].transform =
      _colliders[static_cast<std::size_t>(index)].object->getWorldTransform();
}

// Undoes Place. Triggers fall through to the controller case and on to the static one, which
// removes the object all three own. Recorded overlaps are left alone, so that Place can still turn
// them into exits.
void PhysicsWorld::Unplace(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  switch (slot.placement) {
    case Placement::None:
      break;
    case Placement::Trigger:
      std::erase(_triggers, index);
      if (slot.ownerKey != kNoOwner && slot.ownerKey % 2 == 0)
        _bodies[static_cast<std::size_t>(slot.ownerKey / 2)].riders--;
      [[fallthrough]];
    case Placement::Controller:
      // Triggers arrive here too, hence the second look at the placement.
      if (slot.placement == Placement::Controller) std::erase(_controllerSlots, index);
      [[fallthrough]];
    case Placement::Static:
      // The world holds a raw pointer, so the object leaves it before being destroyed.
      _dynamics->removeCollisionObject(slot.object.get());
      slot.object.reset();
      break;
    case Placement::BodyChild: {
      BodySlot& b = _bodies[static_cast<std::size_t>(slot.body)];
      std::erase(b.children, index);
      if (!b.dirty) {
        b.dirty = true;
        _dirtyBodies.push_back(slot.body);
      }
      // The body's shape may still point at it until the body is rebuilt.
      if (slot.shape) _retiredShapes.push_back(std::move(slot.shape));
      break;
    }
  }
  slot.placement = Placement::None;
  slot.body = -1;
  slot.childIndex = -1;
  _slotInfo[static_cast<std::size_t>(index)].shape = {};
  _syncInfo[static_cast<std::size_t>(index)].role = SyncRole::Skip;
}

// Creates the Bullet body on first use, or refits an existing one to its current children and
// settings. An existing body leaves the world meanwhile and joins again with its new filters; its
// velocity is read from Bullet first and put back at the end.
void PhysicsWorld::RebuildBody(int index) {
  BodySlot& b = _bodies[static_cast<std::size_t>(index)];
  b.dirty = false;
  Rigidbody& rb = *b.component;
  const Pose pose = PoseOf(*rb.transform(), glm::vec3(0.0f));
  const bool created = !b.body;
  btVector3 linear = ToBt(rb._velocity), angular = ToBt(rb._angularVelocity);
  if (!created) {
    linear = b.body->getLinearVelocity();
    angular = b.body->getAngularVelocity();
    if (b.inWorld) RemoveBodyFromWorld(b);
  }

  // Children in attachment order; each shape at its pose relative to the body.
  b.group = 0;
  // The filters are the union over the children: layers 0 and 3 give group 1 | 8 = 9. Queries that
  // need the exact layer look at the child that was hit.
  b.mask = 0;
  for (int c : b.children) {
    ColliderSlot& child = _colliders[static_cast<std::size_t>(c)];
    child.relative = ChainPose(*child.component->transform(), rb.transform(), child.desc.center);
    _syncInfo[static_cast<std::size_t>(c)].poseStamp = 0;
    Pose scaled = child.relative;
    // Bullet bodies carry no scale, so the body's scale goes into each child's size here and into
    // its offset below: at scale 2, a child 1 m up sits 2 m up.
    scaled.scale = pose.scale * child.relative.scale;
    if (!child.shape || scaled.scale != child.builtScale) BuildColliderShape(child, scaled);
    child.childPosition = pose.scale * child.relative.point;
    child.childRotation = child.relative.rotation;
    b.group |= GroupOf(child.layer);
    b.mask |= MaskOf(child.layer);
  }
  if (b.children.empty()) {
    b.group = GroupOf(rb.gameObject()->layer());
    b.mask = MaskOf(rb.gameObject()->layer());
  }

  btCollisionShape* shape = nullptr;
  b.compound.reset();
  // A single child at the body's origin with no rotation serves as the body's shape directly,
  // which spares a compound. Its childIndex of -1 records that there is no compound to index.
  if (b.children.size() == 1 &&
      NearlyEqual(_colliders[static_cast<std::size_t>(b.children[0])].childPosition, glm::vec3(0.0f), 1e-6f) &&
      NearlyEqual(_colliders[static_cast<std::size_t>(b.children[0])].childRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                  1e-7f)) {
    ColliderSlot& only = _colliders[static_cast<std::size_t>(b.children[0])];
    only.childIndex = -1;
    shape = only.shape.get();
  } else if (!b.children.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
      ColliderSlot& child = _colliders[static_cast<std::size_t>(b.children[i])];
      // Shapes are added in the order of children, so this is also the child's index inside the
      // compound.
      child.childIndex = static_cast<int>(i);
      b.compound->addChildShape(ToBt(child.childPosition, child.childRotation), child.shape.get());
    }
    shape = b.compound.get();
  } else {
    // Bullet needs a shape even for a body without colliders; it is made once and kept for later
    // rebuilds.
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }

  // Only a new body takes its position from the transform; an existing one keeps its Bullet
  // transform and just swaps the shape.
  if (created) {
    btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, shape);
    info.m_startWorldTransform = ToBt(pose.position, pose.rotation);
    b.body = std::make_unique<btRigidBody>(info);
    b.pose = pose;
  } else {
    b.body->setCollisionShape(shape);
  }
  b.body->setUserIndex(index);
  b.body->setUserIndex2(static_cast<int>(Kind::Body));
  b.body->setUserIndex3(2 * index);
  // Settings come before the body is added: addRigidBody looks at the static flag, which
  // setMassProps derives from the mass, and at the flag that disables world gravity.
  ApplyBodySettings(b);
  AddBodyToWorld(b);
  if (!rb._isKinematic) {
    // The factors are 0 on frozen axes, so with Y frozen (3, -2, 0) becomes (3, 0, 0).
    b.body->setLinearVelocity(linear * b.body->getLinearFactor());
    b.body->setAngularVelocity(angular * b.body->getAngularFactor());
  }
  // The transform may have a new parent, and with it another depth.
  ListForWrite(index);
}

// Copies the component's settings to the Bullet body. The body must already have its final shape,
// since inertia and the continuous collision limits are measured from it.
void PhysicsWorld::ApplyBodySettings(BodySlot& b) {
  Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  const bool kinematic = rb._isKinematic;
  int flags = body.getCollisionFlags();
  flags =
      kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT) : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setCollisionFlags(flags);
  if (kinematic) {
    // Kinematic bodies have no mass in Bullet; they never sleep so their motion always counts.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.children.empty())
      inertia.setValue(0.1f * rb._mass, 0.1f * rb._mass, 0.1f * rb._mass);  // a 1 m ball
    else
      body.getCollisionShape()->calculateLocalInertia(rb._mass, inertia);
    body.setMassProps(rb._mass, inertia);
    body.updateInertiaTensor();
    // Forced because setActivationState does not override DISABLE_DEACTIVATION, which a formerly
    // kinematic body still has.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  const float dt = _world->time().fixedDeltaTime;
  // Damping depends on the fixed step, so these values fit only the step length read here.
  body.setDamping(DampingFor(rb._drag, dt), DampingFor(rb._angularDrag, dt));
  const RigidbodyConstraints c = rb._constraints;
  body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
  if (rb._useGravity && !kinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(_gravity));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Continuous collision (two sweeps a step) only for a body that could pass through something:
  // one moving less than its own thickness in a step always overlaps a surface it crosses, so
  // the discrete test catches it. Thrown and pulled pickups stay under that.
  if (!b.children.empty()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // For a box of 1 x 0.2 x 1 the thickness is 0.2: sweeping starts above 0.2 m of motion in a
    // step, with a sphere of radius 0.08 that fits inside the shape.
    const float thickness = size[size.minAxis()];
    const float half = 0.5f * thickness;
    body.setCcdMotionThreshold(thickness);
    body.setCcdSweptSphereRadius(0.8f * half);
  }
  if (!kinematic) body.activate(true);
}

// Bullet takes the filters when the body is added, so group and mask must be computed by then.
void PhysicsWorld::AddBodyToWorld(BodySlot& b) {
  _dynamics->addRigidBody(b.body.get(), b.group, b.mask);
  b.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodySlot& b) {
  _dynamics->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Files the body under its depth, the number of ancestors of its transform: a root has depth 0.
// Going through the lists from depth 0 up therefore meets a parent before its children. Nothing
// happens when the depth is unchanged.
void PhysicsWorld::ListForWrite(int index) {
  BodySlot& b = _bodies[static_cast<std::size_t>(index)];
  int depth = 0;
  for (const Transform* t = b.component->transform()->parent(); t; t = t->parent()) depth++;
  if (depth == b.writeDepth) return;
  UnlistForWrite(index);
  if (static_cast<std::size_t>(depth) >= _writeOrder.size()) {
    _writeOrder.resize(static_cast<std::size_t>(depth) + 1);
    _writeGaps.resize(static_cast<std::size_t>(depth) + 1, 0);
  }
  auto& list = _writeOrder[static_cast<std::size_t>(depth)];
  // A body coming back to a depth may find its own old gap with the same serial. Insertion goes
  // before that gap, so the search in UnlistForWrite finds the live entry first.
  const WriteEntry entry{b.serial, index};
  // A new body has the newest serial: nearly always the end of its list.
  if (list.empty() || list.back().serial < b.serial)
    list.push_back(entry);
  else
    list.insert(std::lower_bound(list.begin(), list.end(), b.serial,
                                 [](const WriteEntry& e, std::uint64_t serial) { return e.serial < serial; }),
                entry);
  b.writeDepth = depth;
}

void PhysicsWorld::UnlistForWrite(int index) {
  BodySlot& b = _bodies[static_cast<std::size_t>(index)];
  if (b.writeDepth < 0) return;
  const auto depth = static_cast<std::size_t>(b.writeDepth);
  auto& list = _writeOrder[depth];
  // A writeDepth of 0 or more guarantees an entry, so the result is used without a check.
  auto it = std::lower_bound(list.begin(), list.end(), b.serial,
                             [](const WriteEntry& e, std::uint64_t serial) { return e.serial < serial; });
  it->body = -1;  // the serial stays: the list keeps its order for the searches
  b.writeDepth = -1;
  // Gaps are swept out once they exceed half the list: with 5 entries the third gap does it, as 2
  // * 3 > 5. Removal thus rarely has to shift the list.
  if (2 * ++_writeGaps[depth] > static_cast<int>(list.size())) {
    std::erase_if(list, [](const WriteEntry& e) { return e.body < 0; });
    _writeGaps[depth] = 0;
  }
}

int PhysicsWorld::GroupOf(int layer) const noexcept {
  // Layer 3 becomes bit 8. The shift is unsigned so that layer 31 does not overflow; layers must
  // lie in 0 to 31.
  return static_cast<int>(1u << static_cast<unsigned>(layer));
}
int PhysicsWorld::MaskOf(int layer) const noexcept {
  return static_cast<int>(Physics::GetLayerCollisionMask(layer));
}

// Applies a changed layer matrix to everything already in the world, using the layers recorded
// when the colliders were placed.
void PhysicsWorld::RefreshFilters() {
  _matrixVersion = Physics::LayerMatrixVersion();
  // Bullet keeps the pairs a proxy already has: recreate each proxy under its new mask.
  for (auto& c : _colliders) {
    // Children of a body have no object and are covered by the body loop below.
    if (!c.alive || !c.object) continue;
    btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = GroupOf(c.layer);
    proxy->m_collisionFilterMask = MaskOf(c.layer);
    _dynamics->refreshBroadphaseProxy(c.object.get());
  }
  for (auto& b : _bodies) {
    // A body outside the world has no proxy to update; RebuildBody computes its filters when it is
    // added.
    if (!b.alive || !b.body || !b.inWorld) continue;
    // The same union as in RebuildBody, including the fallback to the object's own layer, so a
    // refresh and a rebuild give matching filters.
    b.group = 0;
    b.mask = 0;
    for (int c : b.children) {
      b.group |= GroupOf(_colliders[static_cast<std::size_t>(c)].layer);
      b.mask |= MaskOf(_colliders[static_cast<std::size_t>(c)].layer);
    }
    if (b.children.empty()) {
      b.group = GroupOf(b.component->gameObject()->layer());
      b.mask = MaskOf(b.component->gameObject()->layer());
    }
    btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = b.group;
    proxy->m_collisionFilterMask = b.mask;
    _dynamics->refreshBroadphaseProxy(b.body.get());
  }
}

}  // namespace Engine
