#include "engine/Tween/Tweener.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_exponential.hpp>
#include <glm/ext/quaternion_geometric.hpp>

namespace Engine {
namespace {

// a*(1-p) + b*p rather than a + (b-a)*p: it gives exactly a at p = 0 and exactly b at p = 1.
template <class T>
T Interpolate(const T& a, const T& b, float p) {
  return a * (1.0f - p) + b * p;
}
template <>
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float p) {
  if (p == 0.0f) return a;
  if (p == 1.0f) return b;
  return glm::slerp(a, b, p);  // takes the shorter arc; extrapolates for Back/Elastic overshoot
}

template <class T>
T Offset(const T& start, const T& offset) {
  return start + offset;
}
template <>
glm::quat Offset(const glm::quat& start, const glm::quat& offset) {
  return start * offset;  // relative rotations turn in the value's own frame
}

// The start of loop `n` of an Incremental tween: n whole changes past `start`.
template <class T>
T Repeat(const T& start, const T& end, int n) {
  return start + (end - start) * static_cast<float>(n);
}
template <>
glm::quat Repeat(const glm::quat& start, const glm::quat& end, int n) {
  glm::quat change = end * glm::inverse(start);
  if (change.w < 0.0f) change = -change;  // same rotation, shorter arc; keeps pow well-defined
  return glm::normalize(glm::pow(change, static_cast<float>(n)) * start);
}

}  // namespace

template <TweenValue T>
Tweener<T>::Tweener(Getter getter, Setter setter, T endValue, float duration)
    : TweenCore(duration, Ease::OutQuad), _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue) {}

template <TweenValue T>
void Tweener<T>::UseFrom(T from) {
  _from = true;
  _end = _getter ? _getter() : _endValue;
  _start = from;
  if (_setter && !TargetGone()) _setter(_start);
}

template <TweenValue T>
void Tweener<T>::Startup() {
  if (_from) return;
  _start = _getter ? _getter() : T{};
  _end = _relative ? Offset(_start, _endValue) : _endValue;
}

template <TweenValue T>
void Tweener<T>::Apply(int loop, float loopTime) {
  // The target may die in any callback, including one fired earlier in this same advance.
  if (TargetGone()) {
    Kill(false);
    return;
  }
  if (!_setter) return;
  const float p = Progress(loop, loopTime);
  if (_loopType == LoopType::Incremental && loop > 0) {
    _setter(Interpolate(Repeat(_start, _end, loop), Repeat(_start, _end, loop + 1), p));
  } else {
    _setter(Interpolate(_start, _end, p));
  }
}

template <TweenValue T>
void Tweener<T>::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  // Getter and setter closures may hold this tween's own handle too.
  _getter = nullptr;
  _setter = nullptr;
}

template class Tweener<float>;
template class Tweener<glm::vec2>;
template class Tweener<glm::vec3>;
template class Tweener<glm::vec4>;
template class Tweener<glm::quat>;

}  // namespace Engine
