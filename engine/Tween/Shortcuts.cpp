#include "engine/Tween/Shortcuts.h"

#include <memory>

#include "engine/Tween/Tween.h"

namespace Engine::Tweens {
namespace {
// Accessors hold weak handles: the tween is also bound to the object, and a destroyed target is
// never touched even inside the update that notices it.
template <class T, class V, class Get, class Set>
Tween Bound(T& target, V to, float duration, Get get, Set set) {
  Ref<T> ref(&target);
  Tween tween = To<V>([ref, get]() -> V { return ref ? get(*ref.Get()) : V{}; },
                      [ref, set](V v) {
                        if (ref) set(*ref.Get(), v);
                      },
                      to, duration);
  tween.SetTarget(Ref<Object>(&target));
  return tween;
}
}  // namespace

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

Tween Fade(CanvasGroup& group, float to, float d) {
  return Bound(
      group, to, d, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}
Tween Fade(Image& image, float to, float d) {
  return Bound(
      image, to, d, [](Image& i) { return i.color.w; }, [](Image& i, float a) { i.color.w = a; });
}
Tween Color(Image& image, glm::vec4 to, float d) {
  return Bound(
      image, to, d, [](Image& i) { return i.color; }, [](Image& i, glm::vec4 c) { i.color = c; });
}
Tween Color(Text& text, glm::vec4 to, float d) {
  return Bound(
      text, to, d, [](Text& x) { return x.color; }, [](Text& x, glm::vec4 c) { x.color = c; });
}
Tween FillAmount(Image& image, float to, float d) {
  return Bound(
      image, to, d, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue, Object* owner) {
  auto value = std::make_shared<float>(from);
  Tween tween = To<float>([value] { return *value; },
                          [value, onValue = std::move(onValue)](float v) {
                            *value = v;
                            if (onValue) onValue(v);
                          },
                          to, duration);
  if (owner) tween.SetTarget(Ref<Object>(owner));
  return tween;
}

}  // namespace Engine::Tweens
