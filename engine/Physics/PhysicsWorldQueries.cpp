/*
 * Answers overlap and ray questions against the physics world and fills a span supplied by the
 * caller. An overlap builds a temporary shape, collects the objects whose boxes meet its bounds,
 * tests each exactly and writes the hits in order of serial. A ray goes through Bullet with a
 * filtering callback, and its hits are sorted by distance. These queries flush queued changes
 * before they look, return 0 during a step, and reuse scratch vectors held by the world, so one
 * query must finish before the next begins.
 */
#include "engine/Physics/PhysicsWorld.h"

// Queries: overlaps, sweeps and rays over the broadphase, filtered by layer and trigger rule.

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

// Layer-masked query filter shared by the query callbacks.
struct QueryFilter {
  int layerMask = Physics::kAllLayers;
  bool hitTriggers = true;
  const btCollisionObject* exclude = nullptr;
  // Runs per broadphase proxy, before any shape is tested. The group is a bit mask, so one shared
  // bit is enough: group 5 passes mask 4, but not mask 2. That makes it a coarse test for an
  // object carrying colliders on several layers; RayCallback checks the layer of the collider
  // actually hit.
  [[nodiscard]] bool Accepts(const btBroadphaseProxy* proxy) const {
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == exclude) return false;
    return hitTriggers || KindOf(o) != Kind::Trigger;
  }
};

namespace {

// Caps the ray so that an infinite maxDistance still gives a finite end point.
constexpr float kMaxRayDistance = 100000.0f;

// Where a collision object keeps its user indices, for prefetching them.
struct UserIndexOffset final : btCollisionObject {
  // The index is a protected member of the Bullet class, so it is reached through a derived type.
  // The offset is measured from the base subobject because callers add it to a btCollisionObject
  // address.
  static std::ptrdiff_t Get() {
    const UserIndexOffset probe;
    return reinterpret_cast<const char*>(&probe.m_userIndex) -
           reinterpret_cast<const char*>(static_cast<const btCollisionObject*>(&probe));
  }
};

// Query results are a few dozen at most: insertion sort beats the general sort there.
template <class T>
void SortSmall(std::vector<T>& v) {
  if (v.size() > 48) {
    std::sort(v.begin(), v.end());
    return;
  }
  // Starting at 1 leaves empty and single-element vectors alone. Each pass slides larger elements
  // one place right until x fits, so 3, 5, 4 becomes 3, 4, 5 after a single move.
  for (std::size_t i = 1; i < v.size(); ++i) {
    T x = v[i];
    std::size_t j = i;
    for (; j > 0 && x < v[j - 1]; --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

// Any point at distance <= 0 (Bullet also reports points a little apart).
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0.0f) touching = true;
    return 0.0f;
  }
  bool touching = false;
};

btScalar SquaredDistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  // A segment of zero length would divide by zero, so t becomes 0 and the result is the distance
  // to point a. Clamping t then keeps the nearest point between the ends.
  btScalar t = len2 > 0 ? (p - a).dot(ab) / len2 : 0;
  t = btClamped(t, btScalar(0), btScalar(1));
  return (p - (a + ab * t)).length2();
}

// Point to oriented box (half extents `he`, pose `tr`), squared.
btScalar SquaredDistanceToBox(const btVector3& p, const btVector3& he, const btTransform& tr) {
  // In the box's own frame the nearest point is a clamp per axis. With half extents of 1, a local
  // point (3, 0, 0) clamps to (1, 0, 0) and gives 4; a point inside clamps to itself and gives 0.
  const btVector3 local = tr.invXform(p);
  btVector3 clamped = local;
  clamped.setMax(-he);
  clamped.setMin(he);
  return (local - clamped).length2();
}

// Separating-axis test of two oriented boxes (touching counts as overlapping).
bool BoxesOverlap(const btVector3& heA, const btTransform& a, const btVector3& heB, const btTransform& b) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  // The offset between centres is expressed in A's frame, where A's face normals are simply the
  // coordinate axes.
  const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
  btScalar r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      // The small addition covers nearly parallel edges, whose cross product is close to zero.
      // Without it, rounding on such an axis could report a gap between boxes that do overlap.
      absR[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
    }
  // Three face normals of A, three of B, then the nine edge cross products. One axis with a gap
  // wider than both projected radii proves separation, so the function leaves at the first;
  // overlap needs all 15 to fail.
  for (int i = 0; i < 3; ++i) {
    const btScalar rb2 = heB[0] * absR[i][0] + heB[1] * absR[i][1] + heB[2] * absR[i][2];
    if (btFabs(t[i]) > heA[i] + rb2) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra2 = heA[0] * absR[0][j] + heA[1] * absR[1][j] + heA[2] * absR[2][j];
    if (btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra2 + heB[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra2 = heA[i1] * absR[i2][j] + heA[i2] * absR[i1][j];
      const btScalar rb2 = heB[j1] * absR[i][j2] + heB[j2] * absR[i][j1];
      if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra2 + rb2) return false;
    }
  return true;
}

// A raw hit as the callback receives it. The fraction runs from 0 at the ray's start to 1 at its
// end, and Raycast turns it into a distance.
struct RayHitRecord {
  int slot;
  float fraction;
  glm::vec3 normal;
};

// The return value tells Bullet how far along the ray to keep looking. When all hits are wanted
// the fraction is left untouched, so nearer hits do not hide farther ones.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& w, QueryFilter f, std::vector<RayHitRecord>& o, bool closestOnly)
      : world(w), filter(f), out(o), closest(closestOnly) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound of convex children Bullet puts the child's index in the triangle field. A
    // plain convex shape has no shape info, and -1 stands for that.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = world.ColliderSlotOf(r.m_collisionObject, index);
    // A body can hold colliders on different layers, so the one that was hit is checked again.
    // Returning the unchanged fraction keeps a rejected collider from shortening the ray and
    // hiding what lies behind it.
    if (slot < 0 || (filter.layerMask & (1 << world.SlotLayer(slot))) == 0) return m_closestHitFraction;
    // A normal is a direction, so only the rotation is applied, not the translation.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    out.push_back({slot, r.m_hitFraction, ToGlm(n)});
    m_collisionObject = r.m_collisionObject;
    // Closest only: nothing farther needs testing (equal fractions still arrive, for the tie rule).
    if (closest) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
  const PhysicsWorld& world;
  QueryFilter filter;
  std::vector<RayHitRecord>& out;
  bool closest;
};

}  // namespace

// Copies the dimensions into a plain record, which lets the exact test run without reading the
// Bullet shape again. Other shape types keep just their type number and end up in the pair test.
PhysicsWorld::QueryShape PhysicsWorld::QueryShape::Of(const btCollisionShape& shape) {
  QueryShape s;
  s.type = shape.getShapeType();
  switch (s.type) {
    case SPHERE_SHAPE_PROXYTYPE:
      s.radius = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case BOX_SHAPE_PROXYTYPE:
      // Bullet stores these extents reduced by the collision margin; the variant with margin gives
      // the full size.
      s.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      s.upAxis = capsule.getUpAxis();
      s.halfHeight = capsule.getHalfHeight();
      s.radius = capsule.getRadius();
      break;
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
      const auto& cylinder = static_cast<const btCylinderShape&>(shape);
      s.upAxis = cylinder.getUpAxis();
      s.halfExtents = cylinder.getHalfExtentsWithMargin();
      break;
    }
    default:
      break;
  }
  return s;
}

// Exact overlap of the query with one shape, in closed form for the shapes the engine builds.
int PhysicsWorld::OverlapsClosedForm(const QueryVolume& q, const QueryShape& shape, const btTransform& tr) {
  const btVector3& c = q.transform.getOrigin();
  switch (shape.type) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = shape.radius;
      if (!q.box) return (tr.getOrigin() - c).length2() <= (r + q.radius) * (r + q.radius) ? 1 : 0;
      // The roles swap here: the sphere's centre is measured against the query's box.
      return SquaredDistanceToBox(tr.getOrigin(), q.halfExtents, q.transform) <= r * r ? 1 : 0;
    }
    case BOX_SHAPE_PROXYTYPE:
      if (!q.box) return SquaredDistanceToBox(c, shape.halfExtents, tr) <= q.radius * q.radius ? 1 : 0;
      return BoxesOverlap(q.halfExtents, q.transform, shape.halfExtents, tr) ? 1 : 0;
    case CAPSULE_SHAPE_PROXYTYPE: {
      if (q.box) break;
      // A capsule is all points within its radius of a segment. Adding the query's radius to that
      // reduces the test to the distance from the query's centre to the segment.
      btVector3 axis(0, 0, 0);
      axis[shape.upAxis] = shape.halfHeight;
      const btScalar reach = shape.radius + q.radius;
      return SquaredDistanceToSegment(c, tr * -axis, tr * axis) <= reach * reach ? 1 : 0;
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
      if (q.box || shape.upAxis != 1) break;
      const btVector3& he = shape.halfExtents;
      const btVector3 local = tr.invXform(c);
      // Distance outside the side wall and distance beyond the flat ends are independent, so they
      // combine as a right triangle. With radius 1 and half height 2, local (4, 6, 0) gives 3 and
      // 4, hence a query radius of 5 just touches.
      const btScalar radial = btMax(btScalar(0), btSqrt(local.x() * local.x() + local.z() * local.z()) - he.x());
      const btScalar axial = btMax(btScalar(0), btFabs(local.y()) - he.y());
      return radial * radial + axial * axial <= q.radius * q.radius ? 1 : 0;
    }
    default:
      break;
  }
  return -1;
}

// The closed form where there is one, Bullet's pair test (keeping distance <= 0) for the rest.
bool PhysicsWorld::Overlaps(const QueryVolume& q, const btCollisionShape* shape, const btTransform& tr) {
  if (const int closed = OverlapsClosedForm(q, QueryShape::Of(*shape), tr); closed >= 0) return closed == 1;
  // The pair test needs two collision objects, so the shape is wrapped in a temporary one at the
  // given pose. This also lets one child of a compound be tested alone.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(shape));
  probe.setWorldTransform(tr);
  TouchCallback touch;
  _dynamics->contactPairTest(q.object, &probe, touch);
  return touch.touching;
}

int PhysicsWorld::OverlapQuery(const QueryVolume& query, std::span<Engine::Collider*> results, int layerMask,
                               bool hitTriggers) {
  btVector3 lo, hi;
  // The pose is held in both query.transform and query.object. The bounds and closed forms read
  // the first and the pair test the second, so callers must set them equal.
  query.object->getCollisionShape()->getAabb(query.transform, lo, hi);
  _overlapScratch.clear();
  // The exact test of one candidate whose box overlaps the query's, inline: queries run many
  // times a frame and each candidate costs a few cache misses already.
  auto visit = [&](const btCollisionObject* object) {
    // The kind decides what the user index means: for a body it indexes _bodies, otherwise
    // _slotInfo and _colliders. It must be checked before the index is used.
    const Kind kind = KindOf(object);
    if (kind == Kind::Trigger && !hitTriggers) return;
    if (kind != Kind::Body) {
      const int slot = object->getUserIndex();
      const SlotInfo& info = _slotInfo[static_cast<std::size_t>(slot)];
      // Box is type 0 in Bullet, so the check has to be >= 0; a negative type goes straight to the
      // fallback.
      int overlaps = info.shape.type >= 0 ? OverlapsClosedForm(query, info.shape, info.transform) : -1;
      if (overlaps < 0) overlaps = Overlaps(query, object->getCollisionShape(), object->getWorldTransform()) ? 1 : 0;
      if (overlaps == 1) _overlapScratch.push_back({info.serial, slot});
      return;
    }
    // A body: each of its colliders on its own layer and at its own place.
    const BodySlot& body = _bodies[static_cast<std::size_t>(object->getUserIndex())];
    for (int slot : body.children) {
      const ColliderSlot& child = _colliders[static_cast<std::size_t>(slot)];
      if ((layerMask & (1 << child.layer)) == 0) continue;
      // A negative child index means the collider sits directly at the body's pose; otherwise its
      // offset inside the compound is applied on top.
      const btTransform tr = child.childIndex < 0
                                 ? object->getWorldTransform()
                                 : object->getWorldTransform() * body.compound->getChildTransform(child.childIndex);
      if (Overlaps(query, child.shape.get(), tr)) _overlapScratch.push_back({child.serial, slot});
    }
  };
  // Gather the candidates first and fetch their objects ahead of use: a cold query is bound by
  // memory latency, and these loads can overlap.
  static const std::ptrdiff_t userIndexOffset = UserIndexOffset::Get();
  _candidateScratch.clear();
  _broadphase->ForEachBoxOverlap(lo, hi, layerMask, [&](const QueryGrid::Entry& entry) {
    // Of a static collider or trigger only the user indices are read, and then its packed record.
    __builtin_prefetch(static_cast<const char*>(entry.client) + userIndexOffset);
    _candidateScratch.push_back(static_cast<const btCollisionObject*>(entry.client));
  });
  // A second pass, because finding the record's address means reading the user index that the
  // first pass asked for.
  for (const btCollisionObject* object : _candidateScratch) {
    if (KindOf(object) != Kind::Body) {
      const char* record = reinterpret_cast<const char*>(&_slotInfo[static_cast<std::size_t>(object->getUserIndex())]);
      __builtin_prefetch(record);
      __builtin_prefetch(record + 64);
    } else {
      const char* bytes = reinterpret_cast<const char*>(object);
      __builtin_prefetch(bytes);
      __builtin_prefetch(bytes + 64);
    }
  }
  for (const btCollisionObject* object : _candidateScratch) visit(object);
  // Oldest attachment first, each collider once; the capacity keeps the oldest.
  SortSmall(_overlapScratch);
  // unique drops only equal neighbours, so it relies on the sort just before it.
  _overlapScratch.erase(std::unique(_overlapScratch.begin(), _overlapScratch.end()), _overlapScratch.end());
  // The return value is the number written, not the number found: five overlaps and room for three
  // give 3. Entries past the count are left as they were.
  const std::size_t count = std::min(_overlapScratch.size(), results.size());
  for (std::size_t i = 0; i < count; ++i)
    results[i] = _slotInfo[static_cast<std::size_t>(_overlapScratch[i].slot)].component;
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::span<Engine::Collider*> results, int layerMask,
                                bool hitTriggers) {
  // An empty span could receive nothing, so the flush and search are skipped.
  if (_inStep || results.empty()) return 0;
  Flush();
  // A negative radius becomes 0, which makes the query a single point. The shape and object live
  // on the stack, and the query only points at them, so they must outlast the OverlapQuery call.
  btSphereShape sphere(std::max(radius, 0.0f));
  btCollisionObject object;
  object.setCollisionShape(&sphere);
  QueryVolume query;
  query.transform = btTransform(btQuaternion::getIdentity(), ToBt(center));
  query.radius = sphere.getRadius();
  query.object = &object;
  object.setWorldTransform(query.transform);
  return OverlapQuery(query, results, layerMask, hitTriggers);
}

int PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation,
                             std::span<Engine::Collider*> results, int layerMask, bool hitTriggers) {
  if (_inStep || results.empty()) return 0;
  Flush();
  // Signs are dropped and each half extent is raised to at least 0.0001, so a flat box still has
  // some thickness.
  const btVector3 he = ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f)));
  btBoxShape box(he);
  btCollisionObject object;
  object.setCollisionShape(&box);
  QueryVolume query;
  query.box = true;
  query.transform = ToBt(center, glm::normalize(orientation));
  query.halfExtents = he;
  query.object = &object;
  object.setWorldTransform(query.transform);
  return OverlapQuery(query, results, layerMask, hitTriggers);
}

int PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::span<RaycastHit> results,
                          int layerMask, bool hitTriggers) {
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  // The direction check below works the same way and needs a length above about 0.000001.
  if (_inStep || results.empty() || !(maxDistance > 0.0f)) return 0;
  const float length2 = glm::dot(direction, direction);
  if (!(length2 > 1e-12f)) return 0;
  Flush();
  const glm::vec3 dir = direction / std::sqrt(length2);
  const float length = std::min(maxDistance, kMaxRayDistance);
  static thread_local std::vector<RayHitRecord> recordScratch;  // grows to the largest query, then stays
  recordScratch.clear();
  // With room for one result the callback narrows the ray as it goes. Farther hits found earlier
  // may still be in the records, so the sort below is needed in this mode too.
  RayCallback callback(*this, QueryFilter{layerMask, hitTriggers, nullptr}, recordScratch, results.size() == 1);
  _dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
  _hitScratch.clear();
  for (const RayHitRecord& r : recordScratch) {
    // The fraction is relative to the capped length, not to maxDistance. On a ray of length 50, a
    // fraction of 0.25 is a distance of 12.5.
    const float distance = r.fraction * length;
    _hitScratch.push_back(
        {_colliders[static_cast<std::size_t>(r.slot)].serial, r.slot, distance, origin + dir * distance, r.normal});
  }
  // Hits at equal distance go by serial, so the result does not depend on the order in which
  // Bullet reported them.
  std::sort(_hitScratch.begin(), _hitScratch.end(), [](const QueryHit& a, const QueryHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
  });
  const std::size_t count = std::min(_hitScratch.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) {
    const QueryHit& h = _hitScratch[i];
    Engine::Collider* collider = _colliders[static_cast<std::size_t>(h.slot)].component;
    RaycastHit& out = results[i];
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.collider = collider;
    out.rigidbody = collider->attachedRigidbody();
    // A collider attached to a rigidbody reports the body's transform, which may belong to a
    // parent object; otherwise it reports its own.
    out.transform = out.rigidbody ? out.rigidbody->transform() : collider->transform();
  }
  return static_cast<int>(count);
}

// Copies transforms changed by code into the physics world without stepping. The queries above
// call Flush but not SyncIn, so call this first when a query must see a move made since the last
// step. During a step it does nothing.
void PhysicsWorld::SyncTransforms() {
  if (_inStep) return;
  Flush();
  SyncIn();
}

}  // namespace Engine
