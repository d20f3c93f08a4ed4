#pragma once
// Tweens of transforms and plain values, bound to their target: a tween dies with the object it
// moves. The interface's tweens (fades, colours, fills) are in engine/UI/TweenShortcuts.h.
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"

namespace Engine::Tweens {

Tween Move(Transform& t, glm::vec3 to, float duration);
Tween LocalMove(Transform& t, glm::vec3 to, float duration);
// Euler degrees in world space.
Tween Rotate(Transform& t, glm::vec3 toEuler, float duration);
Tween LocalRotate(Transform& t, glm::vec3 toEuler, float duration);
Tween Scale(Transform& t, glm::vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween MovePath(Transform& t, std::vector<glm::vec3> points, float duration);
// A plain number tweened through a setter, bound to `owner` when given.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue, Object* owner = nullptr);

}  // namespace Engine::Tweens
