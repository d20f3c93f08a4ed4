#pragma once
// Helpers shared by the PhysicsWorld sources (conversions to and from Bullet, object kinds, the
// contact-callback side picker). Private to engine/Physics/PhysicsWorld*.cpp.
#include "engine/Physics/PhysicsWorld.h"

namespace Engine::PhysicsInternal {

using Kind = PhysicsWorld::ObjectKind;

// Owner key of a collision object that belongs to no body or controller.
inline constexpr int kNoOwner = -1;

inline btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(glm::vec3 p, glm::quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

inline Kind KindOf(const btCollisionObject* o) {
  return static_cast<Kind>(o->getUserIndex2());
}

inline const btCollisionObjectWrapper* OtherSide(const btCollisionObject* self, const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1, int index0, int index1,
                                                 int& index) {
  if (w0->getCollisionObject() == self) {
    index = index1 >= 0 ? index1 : w1->m_index;
    return w1;
  }
  index = index0 >= 0 ? index0 : w0->m_index;
  return w0;
}

}  // namespace Engine::PhysicsInternal
