#pragma once
// Releases the pickups of a broken source: resourceSpawnDelay seconds after it breaks (at once
// when the delay is 0 or less), asks the item spawner to throw them.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Shop {
class ItemSpawner;
}

namespace Gameplay::Gathering {

class ResourceSpawnDelayedNotifier final : public Engine::Behaviour {
public:
  Engine::Ref<Shop::ItemSpawner> resourceSpawner;
  Common::DataStructures::NumberVariables::FloatReference resourceSpawnDelay;  // seconds

  void SpawnResourcesDelayed();

  static void Reflect(Engine::TypeBuilder<ResourceSpawnDelayedNotifier>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  [[nodiscard]] Engine::Routine SpawnAfterDelay(float delay);
  void Spawn();

  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
