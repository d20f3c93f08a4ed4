#include "engine/Physics/PhysicsWorld.h"

// Sections: helpers and Bullet callbacks | lifetime | colliders | bodies | controllers |
// queries | placement | stepping | contacts and events.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {
namespace {

using Kind = PhysicsWorld::ObjectKind;

// A contact pair counts as touching (OnCollisionEnter) once a point is this close after the step;
// the solver rests bodies at about zero separation, at times a hair above.
constexpr float kTouchDistance = 0.01f;
constexpr float kMaxRayDistance = 100000.0f;
constexpr int kNoOwner = -1;
constexpr int kSolverIterations = 6;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
btTransform ToBt(glm::vec3 p, glm::quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

Kind KindOf(const btCollisionObject* o) {
  return static_cast<Kind>(o->getUserIndex2());
}
bool IsDynamicBody(const btCollisionObject* o) {
  return KindOf(o) == Kind::Body && !o->isStaticOrKinematicObject();
}
// Bodies, controllers and anything riding on one: a trigger pair needs one of these.
bool MovesWithSomething(const btCollisionObject* o) {
  const Kind k = KindOf(o);
  return k == Kind::Body || k == Kind::Controller || o->getUserIndex3() != kNoOwner;
}

float MaxComponent(glm::vec3 v) {
  return std::max({v.x, v.y, v.z});
}

// Bullet damping d applies v *= (1 - d)^dt; we want v *= 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

bool NearlyEqual(glm::vec3 a, glm::vec3 b, float tolerance) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}
bool NearlyEqual(glm::quat a, glm::quat b, float tolerance) {
  return std::abs(glm::dot(a, b)) >= 1.0f - tolerance;
}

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
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = dim(d.radius * across);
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
  return std::make_unique<btSphereShape>(0.5f);
}

// Compound children (and the plain shape they meet) carry their collider's layer + 1 in the
// shape's user index, so colliders of one body may sit on different layers.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const int la = a->getUserIndex() - 1, lb = b->getUserIndex() - 1;
  if (la < 0 || lb < 0) return true;
  return !Physics::GetIgnoreLayerCollision(la, lb);
}

// Broadphase pairs: two-way layer filtering (group = the layer's bit, mask = its matrix row), no
// pairs inside one body or controller, and only pairs that can matter: solid pairs need a dynamic
// body, trigger pairs a side that moves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int owner = a->getUserIndex3();
    if (owner != kNoOwner && owner == b->getUserIndex3()) return false;
    if (KindOf(a) == Kind::Trigger || KindOf(b) == Kind::Trigger) return MovesWithSomething(a) || MovesWithSomething(b);
    return IsDynamicBody(a) || IsDynamicBody(b);
  }
};

// Trigger pairs never reach the simulation's narrowphase: their overlaps are confirmed with
// contactPairTest after the step. (Done here, not in the dispatcher's needsCollision, which some
// collision algorithms consult and would then refuse the confirming test too.)
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (KindOf(a) == Kind::Trigger || KindOf(b) == Kind::Trigger) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

const btCollisionObjectWrapper* OtherSide(const btCollisionObject* self, const btCollisionObjectWrapper* w0,
                                          const btCollisionObjectWrapper* w1, int index0, int index1, int& index) {
  if (w0->getCollisionObject() == self) {
    index = index1 >= 0 ? index1 : w1->m_index;
    return w1;
  }
  index = index0 >= 0 ? index0 : w0->m_index;
  return w0;
}

std::vector<std::pair<World*, std::weak_ptr<PhysicsWorld>>>& Registry() {
  static std::vector<std::pair<World*, std::weak_ptr<PhysicsWorld>>> registry;
  return registry;
}

// Calls a contact hook on every behaviour of an object; an exception is logged, never thrown on.
template <class F>
void SendToObject(GameObject* go, const char* hook, F&& call) {
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
    if (!b || b->IsDestroyed()) continue;
    try {
      call(*b);
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in ") + hook + " of " + b->name() + ": " + e.what());
    }
    if (go->IsDestroyed() || !go->activeInHierarchy()) return;
  }
}

}  // namespace

// Layer-masked query filter shared by the query callbacks.
struct QueryFilter {
  int layerMask = Physics::kAllLayers;
  bool hitTriggers = true;
  const btCollisionObject* exclude = nullptr;
  [[nodiscard]] bool Accepts(const btBroadphaseProxy* proxy) const {
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == exclude) return false;
    return hitTriggers || KindOf(o) != Kind::Trigger;
  }
};

namespace {

// Leaves of a broadphase subtree whose boxes pass `overlaps`, depth first.
template <class Test, class F>
void VisitLeaves(const btDbvtNode* root, const Test& overlaps, F& visit) {
  if (!root) return;
  constexpr int kStack = 128;  // deeper than a tree of a few thousand leaves gets; recursion beyond
  const btDbvtNode* stack[kStack];
  int size = 0;
  stack[size++] = root;
  while (size > 0) {
    const btDbvtNode* node = stack[--size];
    if (!overlaps(node->volume)) continue;
    if (!node->isinternal()) {
      visit(node);
    } else if (size + 2 <= kStack) {
      stack[size++] = node->childs[0];
      stack[size++] = node->childs[1];
    } else {
      VisitLeaves(node->childs[0], overlaps, visit);
      VisitLeaves(node->childs[1], overlaps, visit);
    }
  }
}

// Query results are a few dozen at most: insertion sort beats the general sort there.
template <class T>
void SortSmall(std::vector<T>& v) {
  if (v.size() > 48) {
    std::sort(v.begin(), v.end());
    return;
  }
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
  btScalar t = len2 > 0 ? (p - a).dot(ab) / len2 : 0;
  t = btClamped(t, btScalar(0), btScalar(1));
  return (p - (a + ab * t)).length2();
}

// Point to oriented box (half extents `he`, pose `tr`), squared.
btScalar SquaredDistanceToBox(const btVector3& p, const btVector3& he, const btTransform& tr) {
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
  const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
  btScalar r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      absR[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
    }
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

// Exact test of one trigger candidate: colliders of `other` that overlap `self`.
struct PairCallback final : btCollisionWorld::ContactResultCallback {
  PairCallback(const PhysicsWorld& w, const btCollisionObject& s, std::vector<int>& o) : world(w), self(s), out(o) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.0f) return 0.0f;
    int index = -1;
    const btCollisionObjectWrapper* other = OtherSide(&self, w0, w1, i0, i1, index);
    const int slot = world.ColliderSlotOf(other->getCollisionObject(), index);
    if (slot >= 0) out.push_back(slot);
    return 0.0f;
  }
  const PhysicsWorld& world;
  const btCollisionObject& self;
  std::vector<int>& out;
};

struct RayHitRecord {
  int slot;
  float fraction;
  glm::vec3 normal;
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& w, QueryFilter f, std::vector<RayHitRecord>& o, bool closestOnly)
      : world(w), filter(f), out(o), closest(closestOnly) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = world.ColliderSlotOf(r.m_collisionObject, index);
    if (slot < 0 || (filter.layerMask & (1 << world.SlotLayer(slot))) == 0) return m_closestHitFraction;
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

// What a character controller collides with: static and kinematic geometry and other controllers
// on layers its own layer collides with, never its own parts.
struct ControllerFilter {
  const btCollisionObject* self = nullptr;
  int ownerKey = kNoOwner;
  int group = 0;
  int mask = 0;
  int layer = 0;
  [[nodiscard]] bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const Kind k = KindOf(o);
    if (k == Kind::Trigger || (k == Kind::Body && !o->isStaticOrKinematicObject())) return false;
    if (ownerKey != kNoOwner && o->getUserIndex3() == ownerKey) return false;
    return (proxy->m_collisionFilterGroup & mask) != 0 && (group & proxy->m_collisionFilterMask) != 0;
  }
  [[nodiscard]] bool ChildAccepted(const PhysicsWorld& world, const btCollisionObject* o, int index) const {
    const int slot = world.ColliderSlotOf(o, index);
    return slot < 0 || !Physics::GetIgnoreLayerCollision(layer, world.SlotLayer(slot));
  }
};

struct ControllerSweepCallback final : btCollisionWorld::ConvexResultCallback {
  ControllerSweepCallback(const PhysicsWorld& w, ControllerFilter f, btVector3 d) : world(w), filter(f), direction(d) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching something while moving along or away from it is not a hit.
    if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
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

struct ControllerContactCallback final : btCollisionWorld::ContactResultCallback {
  ControllerContactCallback(const PhysicsWorld& w, ControllerFilter f, const btCollisionObject& q)
      : world(w), filter(f), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    const float depth = -cp.getDistance();
    if (depth <= 1e-4f || depth <= deepest) return 0.0f;
    int index = -1;
    const btCollisionObjectWrapper* other = OtherSide(&query, w0, w1, i0, i1, index);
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

// ================================================================ lifetime

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(World& world) {
  auto& registry = Registry();
  for (auto& [owner, weak] : registry)
    if (owner == &world)
      if (auto existing = weak.lock()) return existing;
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  auto created = std::make_shared<PhysicsWorld>(world);
  // The world's systems own the physics: it goes when the world goes.
  world.AddSystem(FramePhase::PhysicsStep, [created] { created->Step(); });
  world.AddSystem(FramePhase::PhysicsContacts, [created] { created->DispatchContacts(); });
  registry.emplace_back(&world, created);
  return created;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::OfCurrent() {
  World* world = World::Current();
  return world ? Of(*world) : nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : _world(&world) {
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _dispatcher->setNearCallback(&NearCallback);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _configuration.get());
  _filter = std::make_unique<PairFilter>();
  _ghostCallback = std::make_unique<btGhostPairCallback>();
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
  _broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(_ghostCallback.get());
  // Static objects and triggers are re-boxed by hand when they move.
  _dynamics->setForceUpdateAllAabbs(false);
  _dynamics->setGravity(ToBt(_gravity));
  // Six solver passes, as game engines default to: nothing here stacks high (pickups pass through
  // each other), and a step of hundreds of resting bodies stays well inside the frame.
  _dynamics->getSolverInfo().m_numIterations = kSolverIterations;
  _matrixVersion = Physics::LayerMatrixVersion();
  _overlapScratch.reserve(64);
  _slotScratch.reserve(256);
  _hitScratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies before the shapes they point at, then Bullet's world before its parts.
  for (auto& b : _bodies) {
    if (b.body && b.inWorld) _dynamics->removeRigidBody(b.body.get());
    b.body.reset();
  }
  for (auto& c : _colliders)
    if (c.object) _dynamics->removeCollisionObject(c.object.get());
  _bodies.clear();
  _colliders.clear();
  _retiredShapes.clear();
  _dynamics.reset();
  _solver.reset();
  _broadphase.reset();
  _dispatcher.reset();
  _configuration.reset();
}

void PhysicsWorld::RefuseDuringStep(const char* what) const {
  if (!_inStep) return;
  Log::Error(std::string("Physics: ") + what +
             " was called while the physics step runs; do it from FixedUpdate, Update or a contact callback instead");
  assert(!"physics changed during its step");
}

PhysicsWorld::Pose PhysicsWorld::ChainPose(const Transform& transform, const Transform* ancestor,
                                           glm::vec3 localPoint) {
  Pose pose;
  glm::vec3 origin(0.0f);
  glm::vec3 point = localPoint;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 scale(1.0f);
  for (const Transform* t = &transform; t && t != ancestor; t = t->parent()) {
    const glm::vec3 lp = t->localPosition(), ls = t->localScale();
    const glm::quat lr = t->localRotation();
    origin = lp + lr * (ls * origin);
    point = lp + lr * (ls * point);
    rotation = lr * rotation;
    scale = ls * scale;
  }
  pose.position = origin;
  pose.rotation = rotation;
  pose.scale = scale;
  pose.point = point;
  return pose;
}

PhysicsWorld::Pose PhysicsWorld::PoseOf(const Transform& transform, glm::vec3 localPoint) {
  return ChainPose(transform, nullptr, localPoint);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBt(gravity));
  for (auto& b : _bodies)
    if (b.alive && b.body) ApplyBodySettings(b);
}

// ================================================================ colliders

PhysicsHandle PhysicsWorld::AttachCollider(Engine::Collider& collider) {
  RefuseDuringStep("attaching a collider");
  int index;
  if (!_freeColliders.empty()) {
    index = _freeColliders.back();
    _freeColliders.pop_back();
  } else {
    index = static_cast<int>(_colliders.size());
    _colliders.emplace_back();
    _slotInfo.emplace_back();
  }
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  std::uint32_t generation = slot.generation + 1;
  if (generation == 0) generation = 1;
  // A freed slot keeps its lists' storage for the next collider (see DetachCollider).
  std::vector<Overlap> inside = std::move(slot.inside);
  std::vector<ColliderSlot::Near> near = std::move(slot.near);
  slot = ColliderSlot();
  slot.inside = std::move(inside);
  slot.near = std::move(near);
  slot.generation = generation;
  slot.alive = true;
  slot.component = &collider;
  slot.controller = dynamic_cast<CharacterController*>(&collider);
  slot.serial = _nextSerial++;
  _slotInfo[static_cast<std::size_t>(index)] = {slot.serial, &collider};
  Queue(index);
  _liveColliders++;
  return {static_cast<std::uint32_t>(index), generation};
}

void PhysicsWorld::DetachCollider(PhysicsHandle handle) {
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot) return;
  RefuseDuringStep("detaching a collider");
  const int index = static_cast<int>(handle.index);
  ForgetOverlaps(index);
  Unplace(index);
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
  _slotInfo[static_cast<std::size_t>(index)] = {};
  _freeColliders.push_back(index);
  _liveColliders--;
}

void PhysicsWorld::ColliderChanged(PhysicsHandle handle) {
  if (ColliderAt(handle)) Queue(static_cast<int>(handle.index));
}

bool PhysicsWorld::IsColliderLive(PhysicsHandle handle) const noexcept {
  return handle && handle.index < _colliders.size() && _colliders[handle.index].alive &&
         _colliders[handle.index].generation == handle.generation;
}

Bounds PhysicsWorld::ColliderBounds(PhysicsHandle handle) {
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || !slot->shape) return {};
  btTransform world;
  if (slot->placement == Placement::BodyChild) {
    const BodySlot& body = _bodies[static_cast<std::size_t>(slot->body)];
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
  return IsColliderLive(handle) ? &_colliders[handle.index] : nullptr;
}

int PhysicsWorld::ColliderSlotOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return -1;
  const int index = object->getUserIndex();
  if (index < 0) return -1;
  if (KindOf(object) != Kind::Body) return index;
  const BodySlot& body = _bodies[static_cast<std::size_t>(index)];
  if (body.children.empty()) return -1;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body.children.size())
    return body.children[static_cast<std::size_t>(childIndex)];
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
  _writeOrderDirty = true;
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
  if (body->inWorld) RemoveBodyFromWorld(*body);
  // Its colliders fall to the next body up, or become static; riders lose their owner.
  for (int c : body->children) {
    ColliderSlot& slot = _colliders[static_cast<std::size_t>(c)];
    slot.placement = Placement::None;
    slot.body = -1;
    slot.childIndex = -1;
    Queue(c);
  }
  for (std::size_t c = 0; c < _colliders.size(); ++c)
    if (_colliders[c].alive && _colliders[c].ownerKey == 2 * index) Queue(static_cast<int>(c));
  const std::uint32_t generation = body->generation;
  std::vector<int> children = std::move(body->children);  // its storage serves the next body here
  children.clear();
  *body = BodySlot();
  body->generation = generation;
  body->children = std::move(children);
  _freeBodies.push_back(index);
  _liveBodies--;
  _writeOrderDirty = true;
}

bool PhysicsWorld::IsBodyLive(PhysicsHandle handle) const noexcept {
  return handle && handle.index < _bodies.size() && _bodies[handle.index].alive &&
         _bodies[handle.index].generation == handle.generation;
}

PhysicsWorld::BodySlot* PhysicsWorld::BodyAt(PhysicsHandle handle) {
  return IsBodyLive(handle) ? &_bodies[handle.index] : nullptr;
}

btRigidBody* PhysicsWorld::DynamicBody(PhysicsHandle handle) {
  if (_inStep) return nullptr;
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body || !body->body || body->component->_isKinematic) return nullptr;
  return body->body.get();
}

void PhysicsWorld::BodySettingsChanged(PhysicsHandle handle) {
  RefuseDuringStep("changing a rigid body");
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
  body->body->setInterpolationWorldTransform(body->body->getWorldTransform());
  AddBodyToWorld(*body);
}

glm::vec3 PhysicsWorld::BodyVelocity(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body || !body->body) return body ? body->component->_velocity : glm::vec3(0.0f);
  return ToGlm(body->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(PhysicsHandle handle, glm::vec3 velocity) {
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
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
      body->applyCentralForce(f * body->getMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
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
  if (!body->body) return body->component->transform()->position();
  return ToGlm(body->body->getWorldTransform().getOrigin());
}

glm::quat PhysicsWorld::BodyRotation(PhysicsHandle handle) {
  Flush();
  BodySlot* body = BodyAt(handle);
  if (!body) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (!body->body) return body->component->transform()->rotation();
  return ToGlm(body->body->getWorldTransform().getRotation());
}

void PhysicsWorld::MoveBody(PhysicsHandle handle, const glm::vec3* position, const glm::quat* rotation) {
  BodySlot* body = BodyAt(handle);
  if (!body) return;
  if (position) {
    body->hasMovePosition = true;
    body->movePosition = *position;
  }
  if (rotation) {
    body->hasMoveRotation = true;
    body->moveRotation = glm::normalize(*rotation);
  }
}

void PhysicsWorld::SleepBody(PhysicsHandle handle) {
  if (btRigidBody* body = DynamicBody(handle)) {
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
  return body && body->body && body->body->getActivationState() == ISLAND_SLEEPING;
}

// ================================================================ controllers

PhysicsWorld::CapsuleSize PhysicsWorld::ControllerSize(PhysicsHandle handle) {
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return {};
  return {slot->capsuleRadius, slot->capsuleHalfHeight};
}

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
  _dynamics->convexSweepTest(static_cast<const btConvexShape*>(slot->shape.get()), ToBt(from, upright),
                             ToBt(to, upright), callback, 0.0f);
  if (!callback.hasHit()) return result;
  result.hit = true;
  result.fraction = callback.m_closestHitFraction;
  result.normal = glm::normalize(ToGlm(callback.normal));
  result.point = ToGlm(callback.point);
  return result;
}

glm::vec3 PhysicsWorld::DepenetrateController(PhysicsHandle handle, glm::vec3 at) {
  if (_inStep) return at;
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return at;
  ControllerFilter filter{slot->object.get(), slot->ownerKey, GroupOf(slot->layer), MaskOf(slot->layer), slot->layer};
  btCollisionObject probe;
  probe.setCollisionShape(slot->shape.get());
  probe.setUserIndex(-1);
  for (int iteration = 0; iteration < 4; ++iteration) {
    probe.setWorldTransform(ToBt(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    ControllerContactCallback callback(*this, filter, probe);
    _dynamics->contactTest(&probe, callback);
    if (callback.deepest <= 0.0f) break;
    at += ToGlm(callback.push) * (callback.deepest + 1e-3f);
  }
  return at;
}

void PhysicsWorld::CollectControllerSurroundings(const ColliderSlot& slot, glm::vec3 centre, float reach,
                                                 std::vector<ColliderSlot::Near>& out) {
  struct Collect final : btBroadphaseAabbCallback {
    Collect(const ControllerFilter& f, std::vector<ColliderSlot::Near>& o) : filter(f), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (!filter.Accepts(proxy)) return true;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      out.push_back({o, o->getCollisionShape(), o->getWorldTransform(), proxy->m_collisionFilterGroup,
                     proxy->m_collisionFilterMask});
      return true;
    }
    const ControllerFilter& filter;
    std::vector<ColliderSlot::Near>& out;
  };
  out.clear();
  const ControllerFilter filter{slot.object.get(), slot.ownerKey, GroupOf(slot.layer), MaskOf(slot.layer), slot.layer};
  const btVector3 extent(slot.capsuleRadius + reach, slot.capsuleHalfHeight + reach, slot.capsuleRadius + reach);
  Collect collect(filter, out);
  _broadphase->aabbTest(ToBt(centre) - extent, ToBt(centre) + extent, collect);
  // The broadphase visits in tree order, which moving other proxies can change.
  std::sort(out.begin(), out.end(), [](const ColliderSlot::Near& a, const ColliderSlot::Near& b) {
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

bool PhysicsWorld::ControllerSurroundingsUnchanged(PhysicsHandle handle) {
  if (_inStep) return false;
  Flush();
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller || !slot->nearValid) return false;
  if (slot->nearMatrixVersion != Physics::LayerMatrixVersion()) return false;
  CollectControllerSurroundings(*slot, slot->nearCentre, slot->nearReach, _nearScratch);
  return _nearScratch == slot->near;
}

void PhysicsWorld::ControllerMoved(PhysicsHandle handle) {
  ColliderSlot* slot = ColliderAt(handle);
  if (!slot || slot->placement != Placement::Controller) return;
  SyncStaticLike(static_cast<int>(handle.index));
}

// ================================================================ queries

// Exact overlap of the query with one shape: closed-form for the shapes the engine builds,
// Bullet's pair test (keeping distance <= 0) for the rest.
bool PhysicsWorld::Overlaps(const QueryVolume& q, const btCollisionShape* shape, const btTransform& tr) {
  const btVector3& c = q.transform.getOrigin();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      if (!q.box) return (tr.getOrigin() - c).length2() <= (r + q.radius) * (r + q.radius);
      return SquaredDistanceToBox(tr.getOrigin(), q.halfExtents, q.transform) <= r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      if (!q.box) return SquaredDistanceToBox(c, he, tr) <= q.radius * q.radius;
      return BoxesOverlap(q.halfExtents, q.transform, he, tr);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      if (q.box) break;
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      btVector3 axis(0, 0, 0);
      axis[capsule->getUpAxis()] = capsule->getHalfHeight();
      const btScalar reach = capsule->getRadius() + q.radius;
      return SquaredDistanceToSegment(c, tr * -axis, tr * axis) <= reach * reach;
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
      const auto* cylinder = static_cast<const btCylinderShape*>(shape);
      if (q.box || cylinder->getUpAxis() != 1) break;
      const btVector3 he = cylinder->getHalfExtentsWithMargin();
      const btVector3 local = tr.invXform(c);
      const btScalar radial = btMax(btScalar(0), btSqrt(local.x() * local.x() + local.z() * local.z()) - he.x());
      const btScalar axial = btMax(btScalar(0), btFabs(local.y()) - he.y());
      return radial * radial + axial * axial <= q.radius * q.radius;
    }
    default:
      break;
  }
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
  query.object->getCollisionShape()->getAabb(query.transform, lo, hi);
  const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  auto boxTest = [&](const btDbvtVolume& v) { return Intersect(v, volume); };
  _overlapScratch.clear();
  // Both broadphase trees (moving and resting proxies), walked here with the exact test inline:
  // queries run many times a frame and each candidate costs a few cache misses already.
  auto visit = [&](const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) return;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Kind kind = KindOf(object);
    if (kind == Kind::Trigger && !hitTriggers) return;
    if (kind != Kind::Body) {
      if (Overlaps(query, object->getCollisionShape(), object->getWorldTransform())) {
        const int slot = object->getUserIndex();
        _overlapScratch.push_back({_slotInfo[static_cast<std::size_t>(slot)].serial, slot});
      }
      return;
    }
    // A body: each of its colliders on its own layer and at its own place.
    const BodySlot& body = _bodies[static_cast<std::size_t>(object->getUserIndex())];
    for (int slot : body.children) {
      const ColliderSlot& child = _colliders[static_cast<std::size_t>(slot)];
      if ((layerMask & (1 << child.layer)) == 0) continue;
      const btTransform tr = child.childIndex < 0
                                 ? object->getWorldTransform()
                                 : object->getWorldTransform() * body.compound->getChildTransform(child.childIndex);
      if (Overlaps(query, child.shape.get(), tr)) _overlapScratch.push_back({child.serial, slot});
    }
  };
  // Gather the overlapping leaves first and fetch their proxies and objects ahead of use: a cold
  // query is bound by memory latency, and these loads can overlap.
  _leafScratch.clear();
  auto gather = [&](const btDbvtNode* leaf) {
    __builtin_prefetch(leaf->data);
    _leafScratch.push_back(leaf);
  };
  for (const btDbvt& tree : _broadphase->m_sets) VisitLeaves(tree.m_root, boxTest, gather);
  for (const btDbvtNode* leaf : _leafScratch) {
    const auto* object =
        static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
    // The fields read (pose, shape, user indices) lie in the object's first few cache lines.
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < std::min<std::size_t>(sizeof(btCollisionObject), 320); offset += 64)
      __builtin_prefetch(bytes + offset);
  }
  for (const btDbvtNode* leaf : _leafScratch) {
    const auto* object =
        static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
    __builtin_prefetch(object->getCollisionShape());
  }
  for (const btDbvtNode* leaf : _leafScratch) visit(leaf);
  // Oldest attachment first, each collider once; the capacity keeps the oldest.
  SortSmall(_overlapScratch);
  _overlapScratch.erase(std::unique(_overlapScratch.begin(), _overlapScratch.end()), _overlapScratch.end());
  const std::size_t count = std::min(_overlapScratch.size(), results.size());
  for (std::size_t i = 0; i < count; ++i)
    results[i] = _slotInfo[static_cast<std::size_t>(_overlapScratch[i].slot)].component;
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::span<Engine::Collider*> results, int layerMask,
                                bool hitTriggers) {
  if (_inStep || results.empty()) return 0;
  Flush();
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
  if (_inStep || results.empty() || !(maxDistance > 0.0f)) return 0;
  const float length2 = glm::dot(direction, direction);
  if (!(length2 > 1e-12f)) return 0;
  Flush();
  const glm::vec3 dir = direction / std::sqrt(length2);
  const float length = std::min(maxDistance, kMaxRayDistance);
  static thread_local std::vector<RayHitRecord> recordScratch;  // grows to the largest query, then stays
  recordScratch.clear();
  RayCallback callback(*this, QueryFilter{layerMask, hitTriggers, nullptr}, recordScratch, results.size() == 1);
  _dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
  _hitScratch.clear();
  for (const RayHitRecord& r : recordScratch) {
    const float distance = r.fraction * length;
    _hitScratch.push_back(
        {_colliders[static_cast<std::size_t>(r.slot)].serial, r.slot, distance, origin + dir * distance, r.normal});
  }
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
    out.transform = out.rigidbody ? out.rigidbody->transform() : collider->transform();
  }
  return static_cast<int>(count);
}

void PhysicsWorld::SyncTransforms() {
  if (_inStep) return;
  Flush();
  SyncIn();
}

// ================================================================ placement

void PhysicsWorld::Queue(int slot) {
  ColliderSlot& s = _colliders[static_cast<std::size_t>(slot)];
  if (s.queued) return;
  s.queued = true;
  _pending.push_back(slot);
}

void PhysicsWorld::Flush() {
  if (_matrixVersion != Physics::LayerMatrixVersion()) RefreshFilters();
  if (!_pending.empty()) {
    // Placement in attachment order, so Bullet sees objects in the same order on every run.
    std::sort(_pending.begin(), _pending.end(), [this](int a, int b) {
      return _colliders[static_cast<std::size_t>(a)].serial < _colliders[static_cast<std::size_t>(b)].serial;
    });
    for (std::size_t i = 0; i < _pending.size(); ++i) {
      ColliderSlot& s = _colliders[static_cast<std::size_t>(_pending[i])];
      if (!s.alive || !s.queued) continue;
      s.queued = false;
      Place(_pending[i]);
    }
    _pending.clear();
  }
  if (!_dirtyBodies.empty()) {
    std::sort(_dirtyBodies.begin(), _dirtyBodies.end(), [this](int a, int b) {
      return _bodies[static_cast<std::size_t>(a)].serial < _bodies[static_cast<std::size_t>(b)].serial;
    });
    _dirtyBodies.erase(std::unique(_dirtyBodies.begin(), _dirtyBodies.end()), _dirtyBodies.end());
    for (int b : _dirtyBodies)
      if (_bodies[static_cast<std::size_t>(b)].alive && _bodies[static_cast<std::size_t>(b)].dirty) RebuildBody(b);
    _dirtyBodies.clear();
  }
  _retiredShapes.clear();
}

void PhysicsWorld::ResolveOwner(const ColliderSlot& slot, int& body, int& ownerKey) const {
  body = -1;
  ownerKey = kNoOwner;
  for (const Transform* t = slot.component->transform(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (const Rigidbody* rb = go->GetComponent<Rigidbody>()) {
      if (IsBodyLive(rb->_handle) && _bodies[rb->_handle.index].component == rb) {
        body = static_cast<int>(rb->_handle.index);
        ownerKey = 2 * body;
        return;
      }
    }
    if (const CharacterController* cc = go->GetComponent<CharacterController>()) {
      if (cc != slot.controller && IsColliderLive(cc->_handle)) {
        ownerKey = 2 * static_cast<int>(cc->_handle.index) + 1;
        return;
      }
    }
  }
}

void PhysicsWorld::BuildColliderShape(ColliderSlot& slot, const Pose& pose) {
  if (slot.shape) _retiredShapes.push_back(std::move(slot.shape));
  slot.shape = MakeShape(slot.desc, pose.scale);
  slot.shape->setUserIndex(slot.layer + 1);
  slot.builtScale = pose.scale;
  if (auto* capsule = dynamic_cast<btCapsuleShape*>(slot.shape.get())) {
    slot.capsuleRadius = capsule->getRadius();
    slot.capsuleHalfHeight = capsule->getHalfHeight() + capsule->getRadius();
  }
}

void PhysicsWorld::Place(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  const bool wasTrigger = slot.placement == Placement::Trigger;
  Unplace(index);
  Engine::Collider& c = *slot.component;
  slot.layer = c.gameObject()->layer();
  slot.desc = c.Shape();
  const bool trigger = !slot.controller && c.isTrigger();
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
  slot.poseStamp = 0;  // checked again at the next sync
  slot.nearValid = false;
  BuildColliderShape(slot, pose);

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
    slot.ownerKey = 2 * index + 1;  // its own children ride on it
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    slot.object->setWorldTransform(ToBt(pose.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  } else if (trigger) {
    kind = Kind::Trigger;
    slot.placement = Placement::Trigger;
    slot.object = std::make_unique<btGhostObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    slot.object->setWorldTransform(ToBt(pose.point, pose.rotation));
    auto at = std::lower_bound(_triggers.begin(), _triggers.end(), slot.serial, [this](int s, std::uint64_t serial) {
      return _colliders[static_cast<std::size_t>(s)].serial < serial;
    });
    _triggers.insert(at, index);
  } else {
    kind = Kind::Static;
    slot.placement = Placement::Static;
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    slot.object->setWorldTransform(ToBt(pose.point, pose.rotation));
  }
  slot.object->setCollisionShape(slot.shape.get());
  slot.object->setUserIndex(index);
  slot.object->setUserIndex2(static_cast<int>(kind));
  slot.object->setUserIndex3(slot.ownerKey);
  _dynamics->addCollisionObject(slot.object.get(), GroupOf(slot.layer), MaskOf(slot.layer));
  // Static objects and triggers are not simulated: Bullet skips their bounds each step and we
  // re-box them when they move. A controller stays awake so that it wakes the bodies it walks into.
  slot.object->setActivationState(kind == Kind::Controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::Unplace(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  switch (slot.placement) {
    case Placement::None:
      break;
    case Placement::Trigger:
      std::erase(_triggers, index);
      [[fallthrough]];
    case Placement::Static:
    case Placement::Controller:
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
}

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
  b.mask = 0;
  for (int c : b.children) {
    ColliderSlot& child = _colliders[static_cast<std::size_t>(c)];
    child.relative = ChainPose(*child.component->transform(), rb.transform(), child.desc.center);
    child.poseStamp = 0;
    Pose scaled = child.relative;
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
      child.childIndex = static_cast<int>(i);
      b.compound->addChildShape(ToBt(child.childPosition, child.childRotation), child.shape.get());
    }
    shape = b.compound.get();
  } else {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }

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
  ApplyBodySettings(b);
  AddBodyToWorld(b);
  if (!rb._isKinematic) {
    b.body->setLinearVelocity(linear * b.body->getLinearFactor());
    b.body->setAngularVelocity(angular * b.body->getAngularFactor());
  }
  _writeOrderDirty = true;
}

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
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  const float dt = _world->time().fixedDeltaTime;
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
    const float thickness = size[size.minAxis()];
    const float half = 0.5f * thickness;
    body.setCcdMotionThreshold(thickness);
    body.setCcdSweptSphereRadius(0.8f * half);
  }
  if (!kinematic) body.activate(true);
}

void PhysicsWorld::AddBodyToWorld(BodySlot& b) {
  _dynamics->addRigidBody(b.body.get(), b.group, b.mask);
  b.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodySlot& b) {
  _dynamics->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::SortWriteOrder() {
  _writeOrderDirty = false;
  _writeOrder.clear();
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    BodySlot& b = _bodies[i];
    if (!b.alive) continue;
    b.depth = 0;
    for (const Transform* t = b.component->transform()->parent(); t; t = t->parent()) b.depth++;
    _writeOrder.push_back(static_cast<int>(i));
  }
  // Parents first, so a child's world pose is written under its parent's new pose.
  std::sort(_writeOrder.begin(), _writeOrder.end(), [this](int a, int b) {
    const BodySlot& x = _bodies[static_cast<std::size_t>(a)];
    const BodySlot& y = _bodies[static_cast<std::size_t>(b)];
    return x.depth != y.depth ? x.depth < y.depth : x.serial < y.serial;
  });
}

int PhysicsWorld::GroupOf(int layer) const noexcept {
  return static_cast<int>(1u << static_cast<unsigned>(layer));
}
int PhysicsWorld::MaskOf(int layer) const noexcept {
  return static_cast<int>(Physics::GetLayerCollisionMask(layer));
}

void PhysicsWorld::RefreshFilters() {
  _matrixVersion = Physics::LayerMatrixVersion();
  // Bullet keeps the pairs a proxy already has: recreate each proxy under its new mask.
  for (auto& c : _colliders) {
    if (!c.alive || !c.object) continue;
    btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = GroupOf(c.layer);
    proxy->m_collisionFilterMask = MaskOf(c.layer);
    _dynamics->refreshBroadphaseProxy(c.object.get());
  }
  for (auto& b : _bodies) {
    if (!b.alive || !b.body || !b.inWorld) continue;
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

// ================================================================ stepping

void PhysicsWorld::SyncStaticLike(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  const Transform& transform = *slot.component->transform();
  // Nothing on the chain changed since the pose was taken: the same numbers would come out.
  if (slot.poseStamp != 0 && transform.ChainChangeStamp() <= slot.poseStamp) return;
  const std::uint64_t stamp = Transform::LatestChangeStamp();
  const Pose pose = PoseOf(transform, slot.desc.center);
  if (pose == slot.pose) {
    slot.poseStamp = stamp;
    return;
  }
  if (pose.scale != slot.builtScale) {
    Queue(index);  // rebuilt at the flush that follows
    return;
  }
  slot.pose = pose;
  slot.poseStamp = stamp;
  const glm::quat rotation =
      slot.placement == Placement::Controller ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : pose.rotation;
  slot.object->setWorldTransform(ToBt(pose.point, rotation));
  _dynamics->updateSingleAabb(slot.object.get());
}

void PhysicsWorld::SyncBody(int index) {
  BodySlot& b = _bodies[static_cast<std::size_t>(index)];
  if (!b.body || !b.inWorld) return;
  Rigidbody& rb = *b.component;
  const Pose& pose = b.seen;
  const bool moved = pose.position != b.pose.position || pose.rotation != b.pose.rotation;
  btRigidBody& body = *b.body;
  if (rb._isKinematic) {
    // Kinematic: travel to the transform (or the MovePosition target); Bullet derives the velocity.
    const glm::vec3 p = b.hasMovePosition ? b.movePosition : pose.position;
    const glm::quat q = b.hasMoveRotation ? b.moveRotation : pose.rotation;
    if (moved || b.hasMovePosition || b.hasMoveRotation) {
      body.setWorldTransform(ToBt(p, q));
      // Bounds follow even when the body sleeps (only awake objects are refreshed each step).
      if (!body.isActive()) _dynamics->updateSingleAabb(&body);
    }
    b.pose = pose;
    return;
  }
  if (b.hasMovePosition || b.hasMoveRotation || moved) {
    // Dynamic: a transform set by code (or MovePosition) places the body there.
    const btTransform& current = body.getWorldTransform();
    glm::vec3 p = moved ? pose.position : ToGlm(current.getOrigin());
    glm::quat q = moved ? pose.rotation : ToGlm(current.getRotation());
    if (b.hasMovePosition) p = b.movePosition;
    if (b.hasMoveRotation) q = b.moveRotation;
    const btTransform target = ToBt(p, q);
    body.setWorldTransform(target);
    body.setInterpolationWorldTransform(target);
    body.activate(true);
    _dynamics->updateSingleAabb(&body);
    b.hasMovePosition = b.hasMoveRotation = false;
    b.pose = pose;
  }
}

void PhysicsWorld::SyncIn() {
  // Layer, scale and relative-pose changes first: they rebuild (at the flush below).
  for (std::size_t i = 0; i < _colliders.size(); ++i) {
    ColliderSlot& slot = _colliders[i];
    if (!slot.alive || slot.placement == Placement::None || slot.queued) continue;
    if (slot.component->gameObject()->layer() != slot.layer) {
      Queue(static_cast<int>(i));
      continue;
    }
    if (slot.placement != Placement::BodyChild) SyncStaticLike(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    BodySlot& b = _bodies[i];
    if (!b.alive) continue;
    const Transform& t = *b.component->transform();
    const std::uint64_t stamp = Transform::LatestChangeStamp();
    const bool bodyUnchanged = b.seenStamp != 0 && t.ChainChangeStamp() <= b.seenStamp;
    if (!bodyUnchanged) {
      b.seen = PoseOf(t, glm::vec3(0.0f));
      b.seenStamp = stamp;
    }
    if (b.dirty) continue;
    for (int c : b.children) {
      ColliderSlot& child = _colliders[static_cast<std::size_t>(c)];
      if (bodyUnchanged && child.poseStamp != 0 &&
          child.component->transform()->ChainChangeStamp(&t) <= child.poseStamp)
        continue;
      // An animated part, a rescaled body or a part moved elsewhere: place it again.
      const Pose relative = ChainPose(*child.component->transform(), &t, child.desc.center);
      if (relative != child.relative || b.seen.scale * relative.scale != child.builtScale)
        Queue(c);
      else
        child.poseStamp = stamp;
    }
  }
  Flush();
  for (std::size_t i = 0; i < _bodies.size(); ++i)
    if (_bodies[i].alive) SyncBody(static_cast<int>(i));
}

void PhysicsWorld::WriteBack() {
  // Sorted here, once per step, not at every flush: pooled objects switch bodies on and off
  // many times a frame.
  if (_writeOrderDirty) SortWriteOrder();
  for (int index : _writeOrder) {
    BodySlot& b = _bodies[static_cast<std::size_t>(index)];
    if (!b.alive || !b.body || !b.inWorld) continue;
    Transform& t = *b.component->transform();
    if (b.component->_isKinematic) {
      if (b.hasMovePosition) t.SetPosition(b.movePosition);
      if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
      if (b.hasMovePosition || b.hasMoveRotation) {
        b.pose = b.seen = PoseOf(t, glm::vec3(0.0f));
        b.seenStamp = Transform::LatestChangeStamp();
      }
      b.hasMovePosition = b.hasMoveRotation = false;
      continue;
    }
    if (!b.activeBeforeStep && !b.body->isActive()) continue;
    const btTransform& tr = b.body->getWorldTransform();
    t.SetPosition(ToGlm(tr.getOrigin()));
    t.SetRotation(ToGlm(tr.getRotation()));
    b.pose = b.seen = PoseOf(t, glm::vec3(0.0f));
    b.seenStamp = Transform::LatestChangeStamp();
  }
}

void PhysicsWorld::Step() {
  if (_liveColliders == 0 && _liveBodies == 0) return;
  Flush();
  SyncIn();
  for (auto& b : _bodies) {
    if (!b.alive || !b.body) continue;
    b.preStepVelocity = ToGlm(b.body->getLinearVelocity());
    b.activeBeforeStep = b.body->isActive();
  }
  const float dt = _world->time().fixedDeltaTime;
  _inStep = true;
  _dynamics->stepSimulation(dt, 0, dt);
  _inStep = false;
  WriteBack();
  // Triggers riding on bodies follow them; bounds match the poses the game sees (queries, and the
  // trigger pairs: the broadphase adds a moved proxy's new pairs as soon as its box moves).
  for (int t : _triggers) SyncStaticLike(t);
  _dynamics->updateAabbs();
  _inStep = true;  // the diffs below read Bullet only; nothing may attach or detach meanwhile
  CollectTriggers();
  CollectContacts();
  _inStep = false;
}

// ================================================================ contacts and events

glm::vec3 PhysicsWorld::VelocityOfSlot(int index) const {
  const ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  if (slot.placement == Placement::BodyChild) {
    const BodySlot& b = _bodies[static_cast<std::size_t>(slot.body)];
    if (b.component->_isKinematic) return ToGlm(b.body->getLinearVelocity());
    return b.preStepVelocity;
  }
  if (slot.controller) return slot.controller->velocity();
  return glm::vec3(0.0f);
}

void PhysicsWorld::QueueTriggerEvent(EventKind kind, int triggerSlot, int otherSlot) {
  PendingEvent event;
  event.kind = kind;
  event.a = Ref<Engine::Collider>(_colliders[static_cast<std::size_t>(triggerSlot)].component);
  event.b = Ref<Engine::Collider>(_colliders[static_cast<std::size_t>(otherSlot)].component);
  _events.push_back(std::move(event));
}

// A collider leaving the simulation (disabled, deactivated, destroyed) sends no trigger exits, on
// either side: only a real separation is an exit. Its overlaps are forgotten, so coming back
// inside enters again.
void PhysicsWorld::ForgetOverlaps(int index) {
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  for (const Overlap& o : slot.inside) _colliders[static_cast<std::size_t>(o.slot)].insideCount--;
  slot.inside.clear();
  for (std::size_t k = 0; k < _triggers.size() && slot.insideCount > 0; ++k) {
    const int t = _triggers[k];
    auto& set = _colliders[static_cast<std::size_t>(t)].inside;
    auto it = std::lower_bound(set.begin(), set.end(), Overlap{slot.serial, index});
    if (it == set.end() || it->serial != slot.serial) continue;
    set.erase(it);
    slot.insideCount--;
  }
  slot.insideCount = 0;
  if (slot.touchCount > 0) {
    for (auto it = _touching.begin(); it != _touching.end();) {
      if (it->first.lo != slot.serial && it->first.hi != slot.serial) {
        ++it;
        continue;
      }
      _colliders[static_cast<std::size_t>(it->first.lo == slot.serial ? it->second.slotHi : it->second.slotLo)]
          .touchCount--;
      it = ForgetTouch(it);
    }
    slot.touchCount = 0;
  }
}

void PhysicsWorld::CollectTriggers() {
  for (int t : _triggers) {
    ColliderSlot& trigger = _colliders[static_cast<std::size_t>(t)];
    auto* ghost = static_cast<btGhostObject*>(trigger.object.get());
    _overlapScratch.clear();
    for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
      btCollisionObject* other = ghost->getOverlappingObject(k);
      // A pair of triggers is reported once, by the older one.
      if (KindOf(other) == Kind::Trigger &&
          _colliders[static_cast<std::size_t>(other->getUserIndex())].serial < trigger.serial)
        continue;
      _slotScratch.clear();
      PairCallback callback(*this, *ghost, _slotScratch);
      _dynamics->contactPairTest(ghost, other, callback);
      for (int s : _slotScratch) _overlapScratch.push_back({_colliders[static_cast<std::size_t>(s)].serial, s});
    }
    std::sort(_overlapScratch.begin(), _overlapScratch.end());
    _overlapScratch.erase(std::unique(_overlapScratch.begin(), _overlapScratch.end()), _overlapScratch.end());
    // Diff against the previous set: enters and exits, in serial order.
    const auto& before = trigger.inside;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < _overlapScratch.size()) {
      if (j == _overlapScratch.size() || (i < before.size() && before[i].serial < _overlapScratch[j].serial)) {
        _colliders[static_cast<std::size_t>(before[i].slot)].insideCount--;
        QueueTriggerEvent(EventKind::TriggerExit, t, before[i].slot);
        ++i;
      } else if (i == before.size() || _overlapScratch[j].serial < before[i].serial) {
        _colliders[static_cast<std::size_t>(_overlapScratch[j].slot)].insideCount++;
        QueueTriggerEvent(EventKind::TriggerEnter, t, _overlapScratch[j].slot);
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
    trigger.inside.swap(_overlapScratch);
  }
}

void PhysicsWorld::CollectContacts() {
  const std::uint64_t stamp = ++_contactStamp;
  const int manifolds = _dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    const int sa = ColliderSlotOf(a, manifold->getContactPoint(0).m_index0);
    const int sb = ColliderSlotOf(b, manifold->getContactPoint(0).m_index1);
    if (sa < 0 || sb < 0 || sa == sb) continue;
    const std::uint64_t serialA = _colliders[static_cast<std::size_t>(sa)].serial;
    const std::uint64_t serialB = _colliders[static_cast<std::size_t>(sb)].serial;
    const PairKey key = serialA < serialB ? PairKey{serialA, serialB} : PairKey{serialB, serialA};
    // Touching already: it stays so while its manifold keeps points (no flicker at rest).
    if (auto it = _touching.find(key); it != _touching.end()) {
      it->second.stamp = stamp;
      continue;
    }
    // New: it counts once a point is close after the step (the manifold was filled before it).
    PendingEvent event;
    event.contactCount = std::min(points, Collision::kMaxContacts);
    float closest = std::numeric_limits<float>::max();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      const btVector3 pa = a->getWorldTransform() * pt.m_localPointA;
      const btVector3 pb = b->getWorldTransform() * pt.m_localPointB;
      const float separation = (pa - pb).dot(pt.m_normalWorldOnB);
      closest = std::min(closest, separation);
      if (p < event.contactCount) {
        event.points[static_cast<std::size_t>(p)] = ToGlm((pa + pb) * 0.5f);
        event.normals[static_cast<std::size_t>(p)] = ToGlm(pt.m_normalWorldOnB);
        event.separations[static_cast<std::size_t>(p)] = separation;
      }
    }
    if (closest > kTouchDistance) continue;
    const int lo = serialA < serialB ? sa : sb, hi = serialA < serialB ? sb : sa;
    RememberTouch(key, PairState{lo, hi, stamp});
    _colliders[static_cast<std::size_t>(sa)].touchCount++;
    _colliders[static_cast<std::size_t>(sb)].touchCount++;
    event.kind = EventKind::CollisionEnter;
    event.a = Ref<Engine::Collider>(_colliders[static_cast<std::size_t>(sa)].component);
    event.b = Ref<Engine::Collider>(_colliders[static_cast<std::size_t>(sb)].component);
    event.relativeVelocity = VelocityOfSlot(sb) - VelocityOfSlot(sa);
    _events.push_back(std::move(event));
  }
  // Pairs no manifold carries any more have separated (no event: there is no exit hook).
  for (auto it = _touching.begin(); it != _touching.end();) {
    if (it->second.stamp == stamp) {
      ++it;
      continue;
    }
    _colliders[static_cast<std::size_t>(it->second.slotLo)].touchCount--;
    _colliders[static_cast<std::size_t>(it->second.slotHi)].touchCount--;
    it = ForgetTouch(it);
  }
}

// Pairs touch and separate all the time (every pickup that lands): their map nodes are kept and
// reused rather than freed and allocated again.
void PhysicsWorld::RememberTouch(const PairKey& key, const PairState& state) {
  if (_spareTouchNodes.empty()) {
    _touching.emplace(key, state);
    return;
  }
  auto node = std::move(_spareTouchNodes.back());
  _spareTouchNodes.pop_back();
  node.key() = key;
  node.mapped() = state;
  _touching.insert(std::move(node));
}

PhysicsWorld::TouchMap::iterator PhysicsWorld::ForgetTouch(TouchMap::iterator it) {
  auto next = std::next(it);
  if (_spareTouchNodes.capacity() == 0) _spareTouchNodes.reserve(kSpareTouchNodes);
  if (_spareTouchNodes.size() < kSpareTouchNodes)
    _spareTouchNodes.push_back(_touching.extract(it));
  else
    _touching.erase(it);
  return next;
}

void PhysicsWorld::DispatchContacts() {
  // Index loop: safe should a callback add to the list.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const PendingEvent event = _events[i];
    Deliver(event);
  }
  _events.clear();
}

void PhysicsWorld::Deliver(const PendingEvent& event) {
  // Handles first: either side may have been destroyed since the event was recorded.
  Engine::Collider* a = event.a.Get();
  Engine::Collider* b = event.b.Get();
  if (!a || !b) return;

  auto sendTo = [](Engine::Collider& self, const char* hook, auto&& call) {
    GameObject* own = self.gameObject();
    SendToObject(own, hook, call);
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != own)
      SendToObject(body->gameObject(), hook, call);
  };

  if (event.kind == EventKind::TriggerEnter || event.kind == EventKind::TriggerExit) {
    const bool enter = event.kind == EventKind::TriggerEnter;
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    sendTo(*a, hook, [&](Behaviour& behaviour) {
      if (Engine::Collider* other = event.b.Get())
        enter ? behaviour.OnTriggerEnter(*other) : behaviour.OnTriggerExit(*other);
    });
    if (!event.a || !event.b) return;
    sendTo(*event.b.Get(), hook, [&](Behaviour& behaviour) {
      if (Engine::Collider* other = event.a.Get())
        enter ? behaviour.OnTriggerEnter(*other) : behaviour.OnTriggerExit(*other);
    });
    return;
  }

  // Each side hears about the other; normals point from the other side towards the receiver.
  auto build = [&](Engine::Collider& self, Engine::Collider& other, float sign) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other.gameObject();
    c.transform = c.gameObject ? c.gameObject->transform() : nullptr;
    c.relativeVelocity = event.relativeVelocity * sign;
    c.contactCount = event.contactCount;
    for (int p = 0; p < event.contactCount; ++p) {
      auto& cp = c.contactBuffer[static_cast<std::size_t>(p)];
      cp.point = event.points[static_cast<std::size_t>(p)];
      cp.normal = event.normals[static_cast<std::size_t>(p)] * sign;
      cp.separation = event.separations[static_cast<std::size_t>(p)];
      cp.thisCollider = &self;
      cp.otherCollider = &other;
    }
    return c;
  };
  {
    const Collision forA = build(*a, *b, 1.0f);
    sendTo(*a, "OnCollisionEnter", [&](Behaviour& behaviour) {
      if (event.b) behaviour.OnCollisionEnter(forA);
    });
  }
  if (!event.a || !event.b) return;
  const Collision forB = build(*event.b.Get(), *event.a.Get(), -1.0f);
  sendTo(*event.b.Get(), "OnCollisionEnter", [&](Behaviour& behaviour) {
    if (event.a) behaviour.OnCollisionEnter(forB);
  });
}

}  // namespace Engine
