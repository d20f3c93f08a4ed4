#pragma once
// When its source breaks: hides the whole model, shows the broken one and destroys the object
// carrying the search marker, so searches stop finding the source.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceVisualSwitch final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> whole;
  Engine::Ref<Engine::GameObject> destroyed;
  Engine::Ref<Engine::GameObject> searchTarget;

  void SwitchToDestroyed();

  static void Reflect(Engine::TypeBuilder<ResourceVisualSwitch>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
