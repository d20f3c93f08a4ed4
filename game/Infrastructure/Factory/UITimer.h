#pragma once
// One circular buff timer on screen, made by the UI factory and driven by its buff: the timer's
// object, its fill image, its text label and the buff's icon (null for timers without one).
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/UI/Graphics.h"

namespace Infrastructure::Factory {

class UITimer {
public:
  UITimer(Engine::GameObject* gameObject, Engine::Image* slider, Engine::Text* text, Engine::Image* icon)
      : gameObject(gameObject), slider(slider), text(text), icon(icon) {}

  Engine::Ref<Engine::GameObject> gameObject;
  Engine::Ref<Engine::Image> slider;  // the fill image
  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::Image> icon;  // may be empty
  int durationInSeconds = 0;        // set by the timer's user
};

}  // namespace Infrastructure::Factory
