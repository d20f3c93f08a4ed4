#pragma once
// Position, rotation and scale in a hierarchy. Y is up, Z is forward, X is right; Euler angles
// are degrees applied Z, then X, then Y (as game editors show them).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Transform final : public Component {
public:
  Transform() = default;
  static void Reflect(TypeBuilder<Transform>& t);

  // Hierarchy
  [[nodiscard]] Transform* parent() const noexcept { return _parent; }
  // Keeps the world pose when `worldPositionStays`, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const noexcept { return static_cast<int>(_children.size()); }
  [[nodiscard]] Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  [[nodiscard]] const std::vector<Transform*>& children() const noexcept { return _children; }
  [[nodiscard]] Transform* root();
  [[nodiscard]] bool IsChildOf(const Transform& other) const;  // true for itself too
  // Path of child names separated by '/', e.g. "Background/Handle"; null when absent.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Local pose
  [[nodiscard]] glm::vec3 localPosition() const noexcept { return _localPosition; }
  void SetLocalPosition(glm::vec3 p) noexcept {
    _localPosition = p;
    MarkChanged();
  }
  [[nodiscard]] glm::quat localRotation() const noexcept { return _localRotation; }
  void SetLocalRotation(glm::quat q) noexcept {
    _localRotation = glm::normalize(q);
    MarkChanged();
  }
  [[nodiscard]] glm::vec3 localScale() const noexcept { return _localScale; }
  void SetLocalScale(glm::vec3 s) noexcept {
    _localScale = s;
    MarkChanged();
  }
  [[nodiscard]] glm::vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = EulerToQuat(degrees);
    MarkChanged();
  }

  // World pose
  [[nodiscard]] glm::vec3 position() const;
  void SetPosition(glm::vec3 worldPosition);
  [[nodiscard]] glm::quat rotation() const;
  void SetRotation(glm::quat worldRotation);
  [[nodiscard]] glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  [[nodiscard]] glm::vec3 lossyScale() const;
  void SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(glm::vec3 direction);

  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

  void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
  void Rotate(glm::vec3 eulerDegrees);  // in local space
  // Turns forward towards the point, keeping `worldUp` as close to up as possible.
  void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, glm::vec3 worldUp = glm::vec3(0, 1, 0)) { LookAt(target.position(), worldUp); }

  // Change tracking for caches of world poses (physics): every change of a local value or of the
  // parent takes a new stamp from one process-wide counter, so "has this transform or an ancestor
  // changed since stamp S" is a walk over integers instead of a pose computation.
  [[nodiscard]] std::uint64_t changeStamp() const noexcept { return _changeStamp; }
  // The newest stamp on the chain from this transform up to, not including, `ancestor`.
  [[nodiscard]] std::uint64_t ChainChangeStamp(const Transform* ancestor = nullptr) const noexcept {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t && t != ancestor; t = t->_parent)
      newest = t->_changeStamp > newest ? t->_changeStamp : newest;
    return newest;
  }
  // The last stamp handed out: a cache filled now is current for every stamp up to this one.
  [[nodiscard]] static std::uint64_t LatestChangeStamp() noexcept { return s_changeCounter; }

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat q);  // each angle in [0, 360)

private:
  friend class GameObject;
  friend class Scene;
  friend struct CopyBuilder;
  friend class World;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  std::uint64_t _changeStamp = ++s_changeCounter;
  void MarkChanged() noexcept { _changeStamp = ++s_changeCounter; }
  // Game objects and their transforms live on the thread that runs their world.
  static inline std::uint64_t s_changeCounter = 0;
};

}  // namespace Engine
