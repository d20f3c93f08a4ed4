#pragma once
// Moves a vec3 along straight segments from its start value through a list of points, at a speed
// even by length (a long segment takes longer than a short one). With SetRelative the points are
// offsets from the start; an Incremental loop carries the whole path on by its start-to-end shift.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Tween/TweenCore.h"

namespace Engine {

class PathTweener final : public TweenCore {
public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(glm::vec3)>;

  PathTweener(Getter getter, Setter setter, std::vector<glm::vec3> points, float duration);

  // Point at eased progress p (outside [0, 1] extends the first or last segment).
  [[nodiscard]] glm::vec3 PointAt(float p) const noexcept;
  [[nodiscard]] float Length() const noexcept { return _lengths.empty() ? 0.0f : _lengths.back(); }

protected:
  void Startup() override;
  void Apply(int loop, float loopTime) override;
  void ReleaseCallbacks() override;

private:
  Getter _getter;
  Setter _setter;
  std::vector<glm::vec3> _waypoints;  // as given
  std::vector<glm::vec3> _path;       // start value, then the waypoints (offset when relative)
  std::vector<float> _lengths;        // length of the path up to each point
};

}  // namespace Engine
