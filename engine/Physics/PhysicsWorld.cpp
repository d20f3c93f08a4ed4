#include "engine/Physics/PhysicsWorld.h"

// Lifetime: one world per Engine::World, Bullet set-up and teardown, the step guard, poses.

#include <cassert>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

constexpr int kSolverIterations = 6;

bool IsDynamicBody(const btCollisionObject* o) {
  return KindOf(o) == Kind::Body && !o->isStaticOrKinematicObject();
}
// Bodies, controllers and anything riding on one: a trigger pair needs one of these.
bool MovesWithSomething(const btCollisionObject* o) {
  const Kind k = KindOf(o);
  return k == Kind::Body || k == Kind::Controller || o->getUserIndex3() != kNoOwner;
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

std::vector<std::pair<World*, std::weak_ptr<PhysicsWorld>>>& PhysicsRegistry() {
  static std::vector<std::pair<World*, std::weak_ptr<PhysicsWorld>>> registry;
  return registry;
}

}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(World& world) {
  auto& registry = PhysicsRegistry();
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
  _broadphase = std::make_unique<Broadphase>();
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

}  // namespace Engine
