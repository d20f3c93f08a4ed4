#pragma once
// Tweens of engine objects, bound to their target: a tween dies with the object it moves.
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"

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
Tween Fade(CanvasGroup& group, float to, float duration);
Tween Fade(Image& image, float to, float duration);
Tween Color(Image& image, glm::vec4 to, float duration);
Tween Color(Text& text, glm::vec4 to, float duration);
Tween FillAmount(Image& image, float to, float duration);
// A plain number tweened through a setter, bound to `owner` when given.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue, Object* owner = nullptr);

}  // namespace Engine::Tweens
