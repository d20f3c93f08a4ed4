/*
 * Keeps a pose as local position, rotation and scale, and derives world values by walking up the
 * parent chain on each call; nothing is cached here. World setters convert back into the parent's
 * space and store local values, so moving a parent carries its children along. Writers of a local
 * value call MarkChanged, which caches elsewhere rely on to notice the move.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace Engine {
namespace {
// Maps an angle into [0, 360): -90 becomes 270. Values within 0.0001 of 360 become 0, so rounding
// noise does not show up as a full turn.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would make
  // the loops up the parent chain endless.
  if (newParent && newParent->IsChildOf(*this))
    throw std::invalid_argument("Transform::SetParent: cannot parent an object under its own child");
  // The world pose has to be read before Reparent, since afterwards the same local values are
  // measured against the new parent.
  glm::vec3 p = position();
  glm::quat r = rotation();
  glm::vec3 s = lossyScale();
  gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr);
  MarkChanged();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
    // Divides the old world scale by the new parent's: 2 under a parent of 4 gives 0.5. On an axis
    // where the parent's scale is 0 no local value can restore it, so the world value is stored as
    // it is.
    _localScale = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    MarkChanged();
  }
}

// Descends one path segment per round and takes the first child with a matching name, without
// trying later children of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& list = _parent ? _parent->_children : gameObject()->scene()->RootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : gameObject()->scene()->MutableRoots();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Removal comes first, so the index counts the list without this entry: moving A to 2 in A, B, C
  // leaves B, C and then gives B, C, A. No change stamp is needed, as order does not affect the
  // pose.
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Any index beyond the end is clamped to the end by SetSiblingIndex.
  SetSiblingIndex(1 << 30);
}

glm::vec3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 worldPosition) {
  _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
  MarkChanged();
}

glm::quat Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat worldRotation) {
  worldRotation = glm::normalize(worldRotation);
  // World rotation is parent times local, so local is the parent's inverse times world.
  // Normalizing keeps rounding errors from building up in the stored quaternion.
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * worldRotation) : worldRotation;
  MarkChanged();
}

glm::vec3 Transform::lossyScale() const {
  // A per-axis product that ignores rotations, so under rotated, unevenly scaled parents it only
  // approximates the true world scale.
  return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetForward(glm::vec3 direction) {
  // A direction shorter than about 1e-6 has no usable heading; the rotation is left alone.
  if (glm::dot(direction, direction) < 1e-12f) return;
  LookAt(position() + direction);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  glm::vec3 p = _localPosition + _localRotation * (_localScale * local);
  return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outermost ancestor inwards: position, then rotation, then scale.
// An axis with scale 0 has no inverse and yields 0 instead of a division by zero.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  glm::vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  glm::vec3 unrotated = glm::inverse(_localRotation) * (p - _localPosition);
  return glm::vec3(_localScale.x != 0 ? unrotated.x / _localScale.x : 0.0f,
                   _localScale.y != 0 ? unrotated.y / _localScale.y : 0.0f,
                   _localScale.z != 0 ? unrotated.z / _localScale.z : 0.0f);
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
  _localRotation = glm::normalize(_localRotation * EulerToQuat(eulerDegrees));
  MarkChanged();
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
  glm::vec3 dir = worldPoint - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = glm::normalize(worldUp);
  // With up nearly parallel to the view direction the sideways axis is undefined, so another up is
  // chosen: Y, or Z when the direction itself is close to vertical. Looking straight up uses (0,
  // 0, 1).
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(dir, up));
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
  // Inverse of Y * X * Z: read X from the rotated forward's height, then Y and Z.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the rotation matrix R = Ry * Rx * Rz.
  float sinX = -m[2][1];
  // Rounding can push the value just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // The limit lies at about 89.7 degrees of X. Beyond it Y and Z turn about nearly the same axis
  // and cannot be told apart.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold Z into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z)));
}

}  // namespace Engine
