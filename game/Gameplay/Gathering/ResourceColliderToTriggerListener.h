#pragma once
// When its source breaks, the source stops blocking at once: every listed collider becomes a
// trigger on the "Default" layer and the navigation obstacle (if any) is switched off.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Collider;
class NavMeshObstacle;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceColliderToTriggerListener final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::Collider>> colliders;
  Engine::Ref<Engine::NavMeshObstacle> obstacle;  // optional

  void MakeCollidersTriggers();

  static void Reflect(Engine::TypeBuilder<ResourceColliderToTriggerListener>& t);

protected:
  void Awake() override;

private:
  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
