/*
 * Asks an item spawner to release its item once the ResourceSource on the same object raises
 * DestroyResource. Awake subscribes, and the handler either starts a waiting routine or spawns
 * directly; both ways end in Spawn.
 */
#include "game/Gameplay/Gathering/ResourceSpawnDelayedNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Shop/ItemSpawner.h"

namespace Gameplay::Gathering {

void ResourceSpawnDelayedNotifier::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceSpawnDelayedNotifier on '" + gameObject()->name() + "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { SpawnResourcesDelayed(); });
}

// The callback captures this component, so the subscription must not outlive it.
void ResourceSpawnDelayedNotifier::OnDestroy() {
  _subscription.Reset();
}

void ResourceSpawnDelayedNotifier::SpawnResourcesDelayed() {
  const float delay = resourceSpawnDelay.Value();
  // With a delay of 1.5 on an active object the spawn comes 1.5 seconds later. With a delay of 0,
  // or on an inactive object, which cannot run a routine, it happens inside this call, so the drop
  // is not lost.
  if (delay > 0.0f && gameObject()->activeInHierarchy()) {
    StartCoroutine(SpawnAfterDelay(delay));
  } else {
    Spawn();
  }
}

Engine::Routine ResourceSpawnDelayedNotifier::SpawnAfterDelay(float delay) {
  co_await Engine::WaitForSeconds(delay);
  Spawn();
}

// A missing spawner only costs the drop: the warning is logged and the rest of the break carries
// on.
void ResourceSpawnDelayedNotifier::Spawn() {
  if (resourceSpawner) {
    resourceSpawner->SpawnItem();
  } else {
    Engine::Log::Warning("ResourceSpawnDelayedNotifier on '" + gameObject()->name() +
                         "' has no resourceSpawner: the source drops nothing");
  }
}

void ResourceSpawnDelayedNotifier::Reflect(Engine::TypeBuilder<ResourceSpawnDelayedNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("resourceSpawner", &ResourceSpawnDelayedNotifier::resourceSpawner)
      .Field("resourceSpawnDelay", &ResourceSpawnDelayedNotifier::resourceSpawnDelay)
      .NonNegative()
      .Method("SpawnResourcesDelayed", &ResourceSpawnDelayedNotifier::SpawnResourcesDelayed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceSpawnDelayedNotifier, "ResourceSpawnDelayedNotifier")
