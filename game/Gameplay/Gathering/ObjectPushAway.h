#pragma once
// A short-lived trigger that throws whatever of the noticed layers walks into it back to a spot
// (the player stepping into an area that is closed for now). It destroys itself one second after
// it starts.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::GameEvents {
class GameEvent;
}

namespace Gameplay::Gathering {

class ObjectPushAway final : public Engine::Behaviour {
public:
  static constexpr float LifetimeInSeconds = 1.0f;

  int noticeLayers = 0;  // layer mask
  Engine::Ref<Engine::Transform> pushSpot;
  Engine::Ref<Common::GameEvents::GameEvent> onPlayerEneterRestrictedArea;
  Engine::Ref<Common::GameEvents::GameEvent> onPlayerLeftRestrictedArea;

  static void Reflect(Engine::TypeBuilder<ObjectPushAway>& t);

protected:
  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Gameplay::Gathering
