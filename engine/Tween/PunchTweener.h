#pragma once
// Shakes a vec3 around its start value: out towards `punch` and back, swinging less and less, and
// landing exactly on the start at the end. `vibrato` is half-swings per second (at least two in
// all); `elasticity` in [0, 1] scales the swings past the start to the opposite side (0: the value
// only moves between the start and the punch direction).
#include <functional>

#include <glm/vec3.hpp>

#include "engine/Tween/TweenCore.h"

namespace Engine {

class PunchTweener final : public TweenCore {
public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(glm::vec3)>;

  PunchTweener(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato, float elasticity);

  // Offset from the start at eased progress p in [0, 1].
  [[nodiscard]] glm::vec3 OffsetAt(float p) const noexcept;

protected:
  void Startup() override;
  void Apply(int loop, float loopTime) override;
  void ReleaseCallbacks() override;

private:
  Getter _getter;
  Setter _setter;
  glm::vec3 _punch;
  glm::vec3 _start{0.0f};
  float _halfSwings;
  float _elasticity;
};

}  // namespace Engine
