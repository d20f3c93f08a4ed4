/*
 * Destroys the object it sits on some time after the ResourceSource there raises DestroyResource.
 * The handler subscribed in Awake starts a routine that waits and then asks the engine to destroy
 * the object.
 */
#include "game/Gameplay/Gathering/ResourceDelayedDestroy.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceDelayedDestroy::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceDelayedDestroy on '" + gameObject()->name() + "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { DestroyDelayed(); });
}

// Ends the subscription at teardown, since its callback captures this component.
void ResourceDelayedDestroy::OnDestroy() {
  _subscription.Reset();
}

void ResourceDelayedDestroy::DestroyDelayed() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(DestroyAfterDelay());
}

Engine::Routine ResourceDelayedDestroy::DestroyAfterDelay() {
  co_await Engine::WaitForSeconds(resourceDestroyDelay.Value());
  // The companions on this object go with it, so their own delays have to run out before this one
  // for their steps to happen.
  Engine::Destroy(gameObject());
}

void ResourceDelayedDestroy::Reflect(Engine::TypeBuilder<ResourceDelayedDestroy>& t) {
  t.Base<Engine::Behaviour>()
      .Field("resourceDestroyDelay", &ResourceDelayedDestroy::resourceDestroyDelay)
      .NonNegative()
      .Method("DestroyDelayed", &ResourceDelayedDestroy::DestroyDelayed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceDelayedDestroy, "ResourceDelayedDestroy")
