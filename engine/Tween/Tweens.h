#pragma once
// Starting tweens. Every factory adds the new tween to the current manager (`Manager()`), which
// the frame loop advances; the tween plays at once (after its delay) with ease OutQuad, one loop,
// scaled time. The result may be dropped for fire-and-forget tweens, hence no [[nodiscard]].
//
// Shortcuts for engine types are thin wrappers, e.g.
//   Tween Move(Transform& t, glm::vec3 to, float d) {
//     return To([&t] { return t.position(); }, [&t](glm::vec3 p) { t.SetPosition(p); }, to, d).SetTarget(&t);
//   }
// where SetTarget ends the tween when the transform is destroyed.
#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"

namespace Engine {

class TweenManager;

namespace Tweens {

// The manager the factories add to: the built-in one unless replaced.
[[nodiscard]] TweenManager& Manager();
// Replaces the current manager (nullptr: back to the built-in one); returns the previous one.
// Tests install their own; the caller keeps the manager alive while it is current.
TweenManager* SetManager(TweenManager* manager);

// From the getter's value when the tween starts, to `endValue`, over `duration` seconds.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue, float duration);
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue, float duration);
// Colours are RGBA vec4s.
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue, float duration);
Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue, float duration);

// The same with the value type spelled out, `Tweens::To<float>(get, set, 1.0f, 0.3f)`; the type
// comes from the end value when left out.
template <class T>
requires std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>
        Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 std::type_identity_t<T> endValue, float duration) {
  return To(std::move(getter), std::move(setter), endValue, duration);
}

// From `fromValue` to the value the getter returns now; the value jumps to `fromValue` at once.
Tween From(std::function<float()> getter, std::function<void(float)> setter, float fromValue, float duration);
Tween From(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 fromValue,
           float duration);
Tween From(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 fromValue,
           float duration);
Tween From(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 fromValue,
           float duration);
Tween From(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat fromValue,
           float duration);

// Swings around the start value towards `punch` and settles back on the start exactly.
// vibrato: half-swings per second; elasticity in [0, 1]: how far swings go past the start.
Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch, float duration,
            int vibrato = 10, float elasticity = 1.0f);

// Along straight segments from the start value through `points`, evenly by length.
Tween Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> points,
           float duration);

// An empty sequence, to be filled in the same frame.
Sequence NewSequence();

}  // namespace Tweens
}  // namespace Engine
