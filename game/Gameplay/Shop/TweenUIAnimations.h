#pragma once
// The shop's button animations: the calm shake that invites a tap, the error shake of a refused
// click (the button runs along a path while its background flashes the error colour) and the
// resource-lack shake (the path alone). UI objects move by their RectTransform, others by their
// local position.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Tween/Tween.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Gameplay::Shop {

class TweenUIAnimations {
public:
  TweenUIAnimations() = delete;

  // Rocks about z to -force/2, +force/2 and back, then a punch of `force`; loops until killed,
  // which puts the rotation back to identity.
  static Engine::Tween SequenceUICalmShake(Engine::GameObject& objectToAnimate, float animationDuration,
                                           float animationStartDelay, float animationForce, int animationVibrato,
                                           float animationElasticity);
  static Engine::Tween SequenceUIButtonClickError(Engine::GameObject& button, float animationDuration,
                                                  const std::vector<glm::vec3>& animationPath,
                                                  Engine::Image* buttonBackgroundImage,
                                                  const std::string& inactiveSprite, glm::vec4 errorColor);
  static Engine::Tween SequenceUIButtonResourceLack(Engine::GameObject& button, float animationDuration,
                                                    const std::vector<glm::vec3>& animationPath);
  // Completes and kills a tween that is still running.
  static void TryCompleteAndKillTween(Engine::Tween& tween);
};

}  // namespace Gameplay::Shop
