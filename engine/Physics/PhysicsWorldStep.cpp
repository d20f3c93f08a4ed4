#include "engine/Physics/PhysicsWorld.h"

// Stepping: copying moved transforms in, one simulation step, writing dynamic bodies back.

#include <algorithm>
#include <cassert>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/PhysicsWorldInternal.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

void PhysicsWorld::SyncStaticLike(int index) {
  SyncInfo& info = _syncInfo[static_cast<std::size_t>(index)];
  const Transform& transform = *info.transform;
  // Nothing on the chain changed since the pose was taken: the same numbers would come out.
  if (info.poseStamp != 0 && transform.ChainChangeStamp() <= info.poseStamp) return;
  ColliderSlot& slot = _colliders[static_cast<std::size_t>(index)];
  const std::uint64_t stamp = Transform::LatestChangeStamp();
  const Pose pose = PoseOf(transform, slot.desc.center);
  if (pose == slot.pose) {
    info.poseStamp = stamp;
    return;
  }
  if (pose.scale != slot.builtScale) {
    Queue(index);  // rebuilt at the flush that follows
    return;
  }
  slot.pose = pose;
  info.poseStamp = stamp;
  const glm::quat rotation =
      slot.placement == Placement::Controller ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : pose.rotation;
  slot.object->setWorldTransform(ToBt(pose.point, rotation));
  RememberQueryPose(index);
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
  for (std::size_t i = 0; i < _syncInfo.size(); ++i) {
    const SyncInfo& info = _syncInfo[i];
    if (info.role == SyncRole::Skip) continue;
    if (info.gameObject->layer() != info.layer) {
      Queue(static_cast<int>(i));
      continue;
    }
    if (info.role == SyncRole::Follow) SyncStaticLike(static_cast<int>(i));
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
      ListForWrite(static_cast<int>(i));  // moved under another parent, perhaps
    }
    if (b.dirty) continue;
    for (int c : b.children) {
      SyncInfo& info = _syncInfo[static_cast<std::size_t>(c)];
      if (bodyUnchanged && info.poseStamp != 0 && info.transform->ChainChangeStamp(&t) <= info.poseStamp) continue;
      // An animated part, a rescaled body or a part moved elsewhere: place it again.
      const ColliderSlot& child = _colliders[static_cast<std::size_t>(c)];
      const Pose relative = ChainPose(*info.transform, &t, child.desc.center);
      if (relative != child.relative || b.seen.scale * relative.scale != child.builtScale)
        Queue(c);
      else
        info.poseStamp = stamp;
    }
  }
  Flush();
  for (std::size_t i = 0; i < _bodies.size(); ++i)
    if (_bodies[i].alive) SyncBody(static_cast<int>(i));
}

void PhysicsWorld::WriteBack() {
  for (const auto& list : _writeOrder)
    for (const WriteEntry& entry : list)
      if (entry.body >= 0) WriteBackBody(entry.body);
}

void PhysicsWorld::WriteBackBody(int index) {
  BodySlot& b = _bodies[static_cast<std::size_t>(index)];
  if (!b.alive || !b.body || !b.inWorld) return;
  Transform& t = *b.component->transform();
  if (b.component->_isKinematic) {
    if (b.hasMovePosition) t.SetPosition(b.movePosition);
    if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
    if (b.hasMovePosition || b.hasMoveRotation) {
      b.pose = b.seen = PoseOf(t, glm::vec3(0.0f));
      b.seenStamp = Transform::LatestChangeStamp();
    }
    b.hasMovePosition = b.hasMoveRotation = false;
    return;
  }
  if (!b.activeBeforeStep && !b.body->isActive()) return;
  const btTransform& tr = b.body->getWorldTransform();
  t.SetPosition(ToGlm(tr.getOrigin()));
  t.SetRotation(ToGlm(tr.getRotation()));
  b.pose = b.seen = PoseOf(t, glm::vec3(0.0f));
  b.seenStamp = Transform::LatestChangeStamp();
}

void PhysicsWorld::UpdateAwakeAabbs() {
  // Static objects and triggers are never activated (they are placed asleep, and only bodies are
  // woken), so the awake objects are among the bodies and controllers: refreshed here in the
  // world's order, as Bullet's own pass over every object would, since a moved box can add pairs.
  _awakeScratch.clear();
  for (const BodySlot& b : _bodies)
    if (b.alive && b.body && b.inWorld && b.body->isActive())
      _awakeScratch.push_back({b.body->getWorldArrayIndex(), b.body.get()});
  for (int c : _controllerSlots) {
    btCollisionObject* object = _colliders[static_cast<std::size_t>(c)].object.get();
    if (object->isActive()) _awakeScratch.push_back({object->getWorldArrayIndex(), object});
  }
  std::sort(_awakeScratch.begin(), _awakeScratch.end(),
            [](const AwakeObject& a, const AwakeObject& b) { return a.worldIndex < b.worldIndex; });
#ifndef NDEBUG
  int awake = 0;
  const btCollisionObjectArray& all = _dynamics->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) awake += all[i]->isActive() ? 1 : 0;
  assert(awake == static_cast<int>(_awakeScratch.size()) && "an awake object outside the bodies and controllers");
#endif
  for (const AwakeObject& entry : _awakeScratch) _dynamics->updateSingleAabb(entry.object);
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
  if (_insideStepHook) _insideStepHook();
  _dynamics->stepSimulation(dt, 0, dt);
  _inStep = false;
  WriteBack();
  // Triggers riding on bodies follow them; bounds match the poses the game sees (queries, and the
  // trigger pairs: the broadphase adds a moved proxy's new pairs as soon as its box moves).
  // Only WriteBack moved transforms since SyncIn, so only triggers below a body can have moved.
  for (int t : _triggers) {
    const SyncInfo& info = _syncInfo[static_cast<std::size_t>(t)];
    if (info.underBody) {
      SyncStaticLike(t);
      continue;
    }
    assert((info.poseStamp == 0 || info.transform->ChainChangeStamp() <= info.poseStamp) &&
           "a trigger moved during the step without a body above it");
  }
  UpdateAwakeAabbs();
  _inStep = true;  // the diffs below read Bullet only; nothing may attach or detach meanwhile
  CollectTriggers();
  CollectContacts();
  _inStep = false;
}

}  // namespace Engine
