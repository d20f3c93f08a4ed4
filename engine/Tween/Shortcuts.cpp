/*
 * Builds tweens that drive a Transform property or a plain float. The simple moves, rotations and
 * scales give Bound a getter and a setter that take the transform. The punch and path tweens wrap
 * a Ref in their own closures and then call SetTarget, so the tween is killed on its next advance
 * once the transform is destroyed.
 */
#include "engine/Tween/Shortcuts.h"

#include <memory>

#include "engine/Tween/BoundTween.h"
#include "engine/Tween/Tween.h"

namespace Engine::Tweens {

Tween Move(Transform& t, glm::vec3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 v) { x.SetPosition(v); });
}
Tween LocalMove(Transform& t, glm::vec3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, glm::vec3 v) { x.SetLocalPosition(v); });
}
Tween Rotate(Transform& t, glm::vec3 toEuler, float d) {
  // The angles become a quaternion once, here, so the end is an orientation and not a count of
  // turns: 360 degrees about one axis ends facing the same way as 0.
  return Bound(
      t, Transform::EulerToQuat(toEuler), d, [](Transform& x) { return x.rotation(); },
      [](Transform& x, glm::quat q) { x.SetRotation(q); });
}
Tween LocalRotate(Transform& t, glm::vec3 toEuler, float d) {
  return Bound(
      t, Transform::EulerToQuat(toEuler), d, [](Transform& x) { return x.localRotation(); },
      [](Transform& x, glm::quat q) { x.SetLocalRotation(q); });
}
Tween Scale(Transform& t, glm::vec3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localScale(); }, [](Transform& x, glm::vec3 v) { x.SetLocalScale(v); });
}
Tween Scale(Transform& t, float to, float d) {
  return Scale(t, glm::vec3(to), d);
}

Tween PunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
  // The closures hold a Ref because they can outlive the transform; once it is gone, the getter
  // falls back to a scale of 1 and the setter does nothing.
  Ref<Transform> ref(&t);
  Tween tween = Punch([ref] { return ref ? ref->localScale() : glm::vec3(1.0f); },
                      [ref](glm::vec3 v) {
                        if (ref) ref->SetLocalScale(v);
                      },
                      punch, d, vibrato, elasticity);
  tween.SetTarget(Ref<Object>(&t));
  return tween;
}

Tween PunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
  Ref<Transform> ref(&t);
  Tween tween = Punch([ref] { return ref ? ref->localPosition() : glm::vec3(0.0f); },
                      [ref](glm::vec3 v) {
                        if (ref) ref->SetLocalPosition(v);
                      },
                      punch, d, vibrato, elasticity);
  tween.SetTarget(Ref<Object>(&t));
  return tween;
}

Tween MovePath(Transform& t, std::vector<glm::vec3> points, float d) {
  Ref<Transform> ref(&t);
  Tween tween = Path([ref] { return ref ? ref->position() : glm::vec3(0.0f); },
                     [ref](glm::vec3 v) {
                       if (ref) ref->SetPosition(v);
                     },
                     std::move(points), d);
  tween.SetTarget(Ref<Object>(&t));
  return tween;
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue, Object* owner) {
  // Getter and setter share this float: it starts at `from`, which is what the tween reads as its
  // start, and then holds the last value set.
  auto value = std::make_shared<float>(from);
  Tween tween = To<float>([value] { return *value; },
                          [value, onValue = std::move(onValue)](float v) {
                            *value = v;
                            if (onValue) onValue(v);
                          },
                          to, duration);
  // Without an owner, no object's destruction can end the tween.
  if (owner) tween.SetTarget(Ref<Object>(owner));
  return tween;
}

}  // namespace Engine::Tweens
