#pragma once
// Tweens of the interface's graphics, bound to their target: a tween dies with the graphic it fades.
#include <glm/glm.hpp>

#include "engine/Tween/Tweens.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Engine::Tweens {

Tween Fade(CanvasGroup& group, float to, float duration);
Tween Fade(Image& image, float to, float duration);
Tween Color(Image& image, glm::vec4 to, float duration);
Tween Color(Text& text, glm::vec4 to, float duration);
Tween FillAmount(Image& image, float to, float duration);

}  // namespace Engine::Tweens
