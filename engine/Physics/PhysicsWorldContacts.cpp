#include "engine/Physics/PhysicsWorld.h"

// Contacts and events: diffing trigger overlaps and touching pairs, then delivering them.

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorldInternal.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

// A contact pair counts as touching (OnCollisionEnter) once a point is this close after the step;
// the solver rests bodies at about zero separation, at times a hair above.
constexpr float kTouchDistance = 0.01f;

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

}  // namespace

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
