/*
 * Builds tweens for shop buttons and hands them to the caller, who keeps the handle and ends them.
 * The error and resource-lack shakes share PathTween, while the calm shake is a rotation loop of
 * its own. Starting positions and looks are read when a tween is built, so a running one should be
 * finished with TryCompleteAndKillTween before the next is made for the same button. The callbacks
 * hold Refs and check them, because a tween can outlive its object.
 */
#include "game/Gameplay/Shop/TweenUIAnimations.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Shortcuts.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TweenShortcuts.h"

namespace Gameplay::Shop {
namespace {

// The path tween of a button: offsets from where it stands now.
Engine::Tween PathTween(Engine::GameObject& button, float duration, const std::vector<glm::vec3>& offsets) {
  // The position is read once, and each path point is that start plus its offset: from (10, 0, 0)
  // an offset of (0, 5, 0) leads to (10, 5, 0). Offsets do not add up along the path, so a path
  // meant to bring the button home must end with a zero offset.
  Engine::Ref<Engine::GameObject> ref(&button);
  std::function<glm::vec3()> get;
  std::function<void(glm::vec3)> set;
  glm::vec3 start;
  // A RectTransform is moved by its anchored position, which has no z, so the z part of the
  // offsets is dropped for UI objects.
  if (auto* rect = button.GetComponent<Engine::RectTransform>()) {
    Engine::Ref<Engine::RectTransform> r(rect);
    start = glm::vec3(rect->anchoredPosition, 0.0f);
    get = [r] { return r ? glm::vec3(r->anchoredPosition, 0.0f) : glm::vec3(0.0f); };
    set = [r](glm::vec3 v) {
      if (r) r->anchoredPosition = glm::vec2(v);
    };
  } else {
    Engine::Ref<Engine::Transform> t(button.transform());
    start = button.transform()->localPosition();
    get = [t] { return t ? t->localPosition() : glm::vec3(0.0f); };
    set = [t](glm::vec3 v) {
      if (t) t->SetLocalPosition(v);
    };
  }
  std::vector<glm::vec3> points;
  points.reserve(offsets.size());
  for (const glm::vec3& offset : offsets) points.push_back(start + offset);
  Engine::Tween path = Engine::Tweens::Path(std::move(get), std::move(set), std::move(points), duration);
  path.SetEase(Engine::Ease::OutBounce).SetTarget(ref);
  return path;
}

}  // namespace

Engine::Tween TweenUIAnimations::SequenceUICalmShake(Engine::GameObject& objectToAnimate, float animationDuration,
                                                     float animationStartDelay, float animationForce,
                                                     int animationVibrato, float animationElasticity) {
  Engine::Transform& t = *objectToAnimate.transform();
  // The rocking takes three quarters of the duration and the punch the last one. With a duration
  // of 4 the steps last 0.75, 1.5, 0.75 and 1 seconds. The middle swing covers twice the angle in
  // twice the time, so the rocking keeps an even speed: for a force of 10, 5 degrees in 0.75
  // seconds and 10 degrees in 1.5.
  const float q = animationDuration / 4.0f;
  Engine::Sequence shake = Engine::Tweens::NewSequence();
  shake.Append(Engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -animationForce / 2.0f}, 3.0f * q / 4.0f)
                   .SetEase(Engine::Ease::Linear));
  shake.Append(Engine::Tweens::LocalRotate(t, {0.0f, 0.0f, animationForce / 2.0f}, 3.0f * q / 2.0f)
                   .SetEase(Engine::Ease::Linear));
  shake.Append(Engine::Tweens::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 3.0f * q / 4.0f).SetEase(Engine::Ease::Linear));
  Engine::Ref<Engine::Transform> ref(&t);
  shake.Append(Engine::Tweens::Punch([ref] { return ref ? ref->localEulerAngles() : glm::vec3(0.0f); },
                                     [ref](glm::vec3 euler) {
                                       if (ref) ref->SetLocalEulerAngles(euler);
                                     },
                                     {0.0f, 0.0f, animationForce}, q, animationVibrato, animationElasticity)
                   .SetEase(Engine::Ease::InOutQuart));
  shake.SetDelay(animationStartDelay);
  shake.SetLoops(-1);
  shake.SetTarget(Engine::Ref<Engine::GameObject>(&objectToAnimate));
  // The loop has no end of its own, so it can be killed at any angle; without this reset the
  // object would stay tilted. The quaternion takes w first.
  shake.OnKill([ref] {
    if (ref) ref->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  });
  return shake;
}

Engine::Tween TweenUIAnimations::SequenceUIButtonClickError(Engine::GameObject& button, float animationDuration,
                                                            const std::vector<glm::vec3>& animationPath,
                                                            Engine::Image* buttonBackgroundImage,
                                                            const std::string& inactiveSprite, glm::vec4 errorColor) {
  Engine::Sequence shake = Engine::Tweens::NewSequence();
  shake.Append(PathTween(button, animationDuration, animationPath));
  if (buttonBackgroundImage) {
    Engine::Image& background = *buttonBackgroundImage;
    Engine::Ref<Engine::Image> ref(&background);
    // The look is copied before the sprite is swapped, because the kill callback needs the
    // original values. Building this tween while an earlier error shake is running would record
    // the error look as the original.
    const std::string sprite = background.sprite;
    const glm::vec4 color = background.color;
    // The sprite changes at once, when the sequence is built, not when it starts to play.
    background.sprite = inactiveSprite;
    // Both colour steps are inserted at fixed times and so run alongside the path. With a duration
    // of 0.4 the background reaches the error colour at 0.2 and its own colour again at 0.4.
    shake.Insert(
        0.0f, Engine::Tweens::Color(background, errorColor, animationDuration / 2.0f).SetEase(Engine::Ease::InCubic));
    shake.Insert(animationDuration / 2.0f,
                 Engine::Tweens::Color(background, color, animationDuration / 2.0f).SetEase(Engine::Ease::OutCubic));
    // Completed or killed, the background gets its own look back.
    shake.OnKill([ref, sprite, color] {
      if (!ref) return;
      ref->sprite = sprite;
      ref->color = color;
    });
  }
  shake.SetTarget(Engine::Ref<Engine::GameObject>(&button));
  return shake;
}

// The background is not touched, so there is nothing to restore on kill.
Engine::Tween TweenUIAnimations::SequenceUIButtonResourceLack(Engine::GameObject& button, float animationDuration,
                                                              const std::vector<glm::vec3>& animationPath) {
  return PathTween(button, animationDuration, animationPath);
}

// Completing first takes the button to the end of its animation; a kill alone would leave it
// wherever it was on the path.
void TweenUIAnimations::TryCompleteAndKillTween(Engine::Tween& tween) {
  if (!tween.IsActive()) return;
  tween.Complete();
  tween.Kill();
}

}  // namespace Gameplay::Shop
