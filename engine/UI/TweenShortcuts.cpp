/*
 * Builds tweens for UI objects by handing Bound the target, the end value, the duration and a pair
 * of small functions that read and write the animated value.
 */
#include "engine/UI/TweenShortcuts.h"

#include "engine/Tween/BoundTween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"

namespace Engine::Tweens {

Tween Fade(CanvasGroup& group, float to, float d) {
  return Bound(
      group, to, d, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}
// Touches only alpha, so the image keeps its red, green and blue.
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
// Writes through SetFillAmount, not straight to the field.
Tween FillAmount(Image& image, float to, float d) {
  return Bound(
      image, to, d, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); });
}

}  // namespace Engine::Tweens
