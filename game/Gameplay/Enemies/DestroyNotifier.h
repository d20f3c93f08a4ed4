#pragma once
// The last step of a creature's death: hides its body at once and removes it after destroyDelay.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies {

class DestroyNotifier final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Renderer> rendererToHide;
  Engine::Ref<Engine::GameObject> rootToDestroy;
  float destroyDelay = 3.0f;

  void DestroyRootAfterDelay();

  static void Reflect(Engine::TypeBuilder<DestroyNotifier>& t);
};

}  // namespace Gameplay::Enemies
