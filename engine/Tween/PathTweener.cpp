#include "engine/Tween/PathTweener.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<glm::vec3> points, float duration)
    : TweenCore(duration, Ease::OutQuad),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _waypoints(std::move(points)) {}

void PathTweener::Startup() {
  const glm::vec3 start = _getter ? _getter() : glm::vec3(0.0f);
  _path.clear();
  _path.reserve(_waypoints.size() + 1);
  _path.push_back(start);
  for (const glm::vec3& point : _waypoints) _path.push_back(_relative ? start + point : point);
  _lengths.assign(_path.size(), 0.0f);
  for (std::size_t i = 1; i < _path.size(); ++i) {
    _lengths[i] = _lengths[i - 1] + glm::length(_path[i] - _path[i - 1]);
  }
}

glm::vec3 PathTweener::PointAt(float p) const noexcept {
  if (_path.empty()) return glm::vec3(0.0f);
  if (p == 0.0f) return _path.front();
  if (p == 1.0f || _path.size() == 1 || Length() <= 0.0f) return _path.back();
  const float distance = p * Length();
  // The segment holding `distance`: the first point at or beyond it ends it. Clamped to the
  // first and last segment so overshooting eases extend the path in a straight line.
  const auto it = std::lower_bound(_lengths.begin() + 1, _lengths.end() - 1, distance);
  std::size_t end = static_cast<std::size_t>(it - _lengths.begin());
  std::size_t begin = end - 1;
  // Skip zero-length segments (repeated points) so the division below is safe.
  while (begin > 0 && _lengths[end] - _lengths[begin] <= 0.0f) --begin;
  while (end + 1 < _lengths.size() && _lengths[end] - _lengths[begin] <= 0.0f) ++end;
  const float segment = _lengths[end] - _lengths[begin];
  if (segment <= 0.0f) return _path[end];
  const float s = (distance - _lengths[begin]) / segment;
  return _path[begin] * (1.0f - s) + _path[end] * s;
}

void PathTweener::Apply(int loop, float loopTime) {
  if (TargetGone()) {
    Kill(false);
    return;
  }
  if (!_setter) return;
  glm::vec3 point = PointAt(Progress(loop, loopTime));
  if (_loopType == LoopType::Incremental && loop > 0) {
    point += (_path.back() - _path.front()) * static_cast<float>(loop);
  }
  _setter(point);
}

void PathTweener::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  _getter = nullptr;
  _setter = nullptr;
}

}  // namespace Engine
