#pragma once
// A tween of one value through a getter/setter pair. The start value is read from the getter when
// the tween starts (after its delay), so a tween created now and started later begins from
// wherever the value is by then. Quaternions interpolate by slerp along the shorter arc.
#include <concepts>
#include <functional>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Tween/TweenCore.h"

namespace Engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <TweenValue T>
class Tweener final : public TweenCore {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(Getter getter, Setter setter, T endValue, float duration);

  // Makes this a "from" tween: the current value becomes the end, and the value jumps to `from`
  // at once (so nothing shows the end value during a delay).
  void UseFrom(T from);

protected:
  void Startup() override;
  void Apply(int loop, float loopTime) override;
  void ReleaseCallbacks() override;

private:
  Getter _getter;
  Setter _setter;
  T _endValue;
  T _start{};
  T _end{};
  bool _from = false;
};

extern template class Tweener<float>;
extern template class Tweener<glm::vec2>;
extern template class Tweener<glm::vec3>;
extern template class Tweener<glm::vec4>;
extern template class Tweener<glm::quat>;

}  // namespace Engine
