/*
 * Answers the movement questions of character controllers with Bullet queries: how far a capsule
 * can travel before something blocks it, where it must go to stop overlapping, and whether the
 * objects around it are still as they were. All of these build the same filter from the slot's
 * object, owner key and layer, so they agree on what blocks. The sweep, the push-out and the check
 * for changes do nothing while _inStep is set, and otherwise flush pending placements before they
 * look up the slot. Surroundings must have been remembered since the controller was last placed
 * for that check to succeed.
 */
#include "engine/Physics/PhysicsWorld.h"

// Character controllers: sweeps and depenetration against the geometry a controller collides with.

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

// What a character controller collides with: static and kinematic geometry and other controllers
// on layers its own layer collides with, never its own parts.
struct ControllerFilter {
  const btCollisionObject* self = nullptr;
  // Bodies use even keys and controllers odd ones, so equal keys mean that both objects hang under
  // the same owner.
  int ownerKey = kNoOwner;
  int group = 0;
  int mask = 0;
  int layer = 0;
  // Coarse test on the whole object. Dynamic bodies do not block a controller, and the layers must
  // agree in both directions: its group in our mask and ours in its mask.
  [[nodiscard]] bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const Kind k = KindOf(o);
    if (k == Kind::Trigger || (k == Kind::Body && !o->isStaticOrKinematicObject())) return false;
    if (ownerKey != kNoOwner && o->getUserIndex3() == ownerKey) return false;
    return (proxy->m_collisionFilterGroup & mask) != 0 && (group & proxy->m_collisionFilterMask) != 0;
  }
  // A body's proxy carries the union of its children's layers, so Accepts can let a body through
  // for the sake of one child. This checks the layer of the child actually hit; an index that maps
  // to no slot is accepted.
  [[nodiscard]] bool ChildAccepted(const PhysicsWorld& world, const btCollisionObject* o, int index) const {
    const int slot = world.ColliderSlotOf(o, index);
    return slot < 0 || !Physics::GetIgnoreLayerCollision(layer, world.SlotLayer(slot));
  }
};

// Keeps the nearest accepted hit. Returning m_closestHitFraction unchanged drops a hit, so the
// normal and point mean something only once hasHit() is true.
struct ControllerSweepCallback final : btCollisionWorld::ConvexResultCallback {
  ControllerSweepCallback(const PhysicsWorld& w, ControllerFilter f, btVector3 d) : world(w), filter(f), direction(d) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching something while moving along or away from it is not a hit.
    if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
    // For a compound, Bullet puts the child's index in m_triangleIndex; without shape info there
    // is no child to name.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (!filter.ChildAccepted(world, r.m_hitCollisionObject, index)) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      point = r.m_hitPointLocal;
    }
    return m_closestHitFraction;
  }
  const PhysicsWorld& world;
  ControllerFilter filter;
  btVector3 direction;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

// Keeps only the deepest accepted overlap, with the direction in which the query object has to
// move to leave it.
struct ControllerContactCallback final : btCollisionWorld::ContactResultCallback {
  ControllerContactCallback(const PhysicsWorld& w, ControllerFilter f, const btCollisionObject& q)
      : world(w), filter(f), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet reports overlap as a negative distance: -0.02 is a depth of 0.02. Depths up to 1e-4
    // count as resting contact.
    const float depth = -cp.getDistance();
    if (depth <= 1e-4f || depth <= deepest) return 0.0f;
    int index = -1;
    const btCollisionObjectWrapper* other = OtherSide(&query, w0, w1, i0, i1, index);
    // Checked before deepest is raised, so an ignored child cannot hide a shallower overlap that
    // does count.
    if (!filter.ChildAccepted(world, other->getCollisionObject(), index)) return 0.0f;
    // The normal points from B to A: we move along it when we are A.
    const bool selfIsA = w0->getCollisionObject() == &query;
    deepest = depth;
    push = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0.0f;
  }
  const PhysicsWorld& world;
  ControllerFilter filter;
  const btCollisionObject& query;
  float deepest = 0.0f;
  btVector3 push{0, 0, 0};
};

}  // namespace

// The capsule is measured when the collider is placed, hence the flush. The half height includes
// the round cap; a handle that is no placed controller gives a default size.
PhysicsWorld::CapsuleSize PhysicsWorld::ControllerSize(PhysicsHandle handle) {
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return {};
  return {slot->capsuleRadius, slot->capsuleHalfHeight};
}

// The fraction runs along from to to: 0.25 on a 2 m motion means contact after 0.5 m. Motions
// shorter than 1e-7 m return no hit, which also keeps normalize away from a zero vector.
PhysicsWorld::SweepResult PhysicsWorld::SweepController(PhysicsHandle handle, glm::vec3 from, glm::vec3 to) {
  SweepResult result;
  if (_inStep) return result;
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  const glm::vec3 motion = to - from;
  if (!slot || slot->placement != Placement::Controller || glm::dot(motion, motion) < 1e-14f) return result;
  ControllerFilter filter{slot->object.get(), slot->ownerKey, GroupOf(slot->layer), MaskOf(slot->layer), slot->layer};
  ControllerSweepCallback callback(*this, filter, ToBt(glm::normalize(motion)));
  ++_controllerSweeps;
  const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  // Every shape MakeShape returns is convex, so the cast holds.
  _dynamics->convexSweepTest(static_cast<const btConvexShape*>(slot->shape.get()), ToBt(from, upright),
                             ToBt(to, upright), callback, 0.0f);
  if (!callback.hasHit()) return result;
  result.hit = true;
  result.fraction = callback.m_closestHitFraction;
  result.normal = glm::normalize(ToGlm(callback.normal));
  result.point = ToGlm(callback.point);
  return result;
}

// Returns a corrected position and leaves the placed controller where it is. Each pass resolves
// the deepest overlap and tests again, since one push can run into another surface; after four
// passes some overlap may remain.
glm::vec3 PhysicsWorld::DepenetrateController(PhysicsHandle handle, glm::vec3 at) {
  if (_inStep) return at;
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return at;
  ControllerFilter filter{slot->object.get(), slot->ownerKey, GroupOf(slot->layer), MaskOf(slot->layer), slot->layer};
  // The probe borrows the slot's shape and never joins the world. The filter still excludes the
  // controller's own object, which the probe would otherwise hit at once.
  btCollisionObject probe;
  probe.setCollisionShape(slot->shape.get());
  probe.setUserIndex(-1);
  for (int iteration = 0; iteration < 4; ++iteration) {
    probe.setWorldTransform(ToBt(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    ControllerContactCallback callback(*this, filter, probe);
    _dynamics->contactTest(&probe, callback);
    if (callback.deepest <= 0.0f) break;
    // The extra millimetre clears the surface: a depth of 0.05 moves the capsule 0.051.
    at += ToGlm(callback.push) * (callback.deepest + 1e-3f);
  }
  return at;
}

// Lists what the controller could touch within reach of centre. With radius 0.5, half height 1 and
// reach 0.3 the box extends 0.8, 1.3 and 0.8 from the centre. Each entry keeps shape, transform
// and filters beside the object, so a change to an object in place shows up too.
void PhysicsWorld::CollectControllerSurroundings(const ColliderSlot& slot, glm::vec3 centre, float reach,
                                                 std::vector<ColliderSlot::Near>& out) {
  out.clear();
  const ControllerFilter filter{slot.object.get(), slot.ownerKey, GroupOf(slot.layer), MaskOf(slot.layer), slot.layer};
  const btVector3 extent(slot.capsuleRadius + reach, slot.capsuleHalfHeight + reach, slot.capsuleRadius + reach);
  // The boxes as the broadphase holds them now (its trees' leaves may be wider): what the sweeps
  // could touch in this region.
  _broadphase->ForEachBoxOverlap(ToBt(centre) - extent, ToBt(centre) + extent, filter.mask,
                                 [&](const QueryGrid::Entry& entry) {
                                   const btBroadphaseProxy* proxy = entry.proxy;
                                   if (!filter.Accepts(proxy)) return;
                                   const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                                   out.push_back({o, o->getCollisionShape(), o->getWorldTransform(),
                                                  proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
                                 });
  // The grid's order changes as other proxies move.
  std::sort(out.begin(), out.end(), [](const ColliderSlot::Near& a, const ColliderSlot::Near& b) {
    // Any fixed order will do for comparing two lists; std::less gives unrelated pointers a total
    // order, which a plain < does not promise.
    return std::less<const btCollisionObject*>()(a.object, b.object);
  });
}

void PhysicsWorld::RememberControllerSurroundings(PhysicsHandle handle, glm::vec3 centre, float reach) {
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller || _inStep) return;
  CollectControllerSurroundings(*slot, centre, reach, slot->near);
  slot->nearValid = true;
  slot->nearCentre = centre;
  slot->nearReach = reach;
  slot->nearMatrixVersion = Physics::LayerMatrixVersion();
}

// The flush comes before the nearValid test because placing the controller again clears that flag.
bool PhysicsWorld::ControllerSurroundingsUnchanged(PhysicsHandle handle) {
  if (_inStep) return false;
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller || !slot->nearValid) return false;
  if (slot->nearMatrixVersion != Physics::LayerMatrixVersion()) return false;
  // Uses the remembered centre and reach, not the current position; another region would give
  // another list even in a still world.
  CollectControllerSurroundings(*slot, slot->nearCentre, slot->nearReach, _nearScratch);
  return _nearScratch == slot->near;
}

void PhysicsWorld::ControllerMoved(PhysicsHandle handle) {
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return;
  SyncStaticLike(static_cast<int>(handle.index));
}

}  // namespace Engine
