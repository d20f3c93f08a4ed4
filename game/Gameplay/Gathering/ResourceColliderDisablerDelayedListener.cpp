/*
 * Switches a set of colliders off some time after the ResourceSource on the same object raises
 * DestroyResource. Awake subscribes to that event, the handler starts a routine, and the routine
 * waits before it touches the colliders. When Awake finds no source it logs an error and
 * subscribes to nothing, so only a direct call of the reflected handler can start the wait.
 */
#include "game/Gameplay/Gathering/ResourceColliderDisablerDelayedListener.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceColliderDisablerDelayedListener::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceColliderDisablerDelayedListener on '" + gameObject()->name() +
                       "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { DisableCollidersDelayed(); });
}

void ResourceColliderDisablerDelayedListener::DisableCollidersDelayed() {
  // A routine cannot run on an inactive object.
  if (gameObject()->activeInHierarchy()) StartCoroutine(DisableAfterDelay());
}

Engine::Routine ResourceColliderDisablerDelayedListener::DisableAfterDelay() {
  // The delay is read once, as the wait begins; changing it afterwards does not move this run.
  co_await Engine::WaitForSeconds(colliderDisableDelay.Value());
  // The list is walked after the wait, not before, so an entry that has become null by then is
  // skipped.
  for (const auto& collider : colliders)
    if (collider) collider->SetEnabled(false);
}

void ResourceColliderDisablerDelayedListener::Reflect(Engine::TypeBuilder<ResourceColliderDisablerDelayedListener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("colliders", &ResourceColliderDisablerDelayedListener::colliders)
      .Field("colliderDisableDelay", &ResourceColliderDisablerDelayedListener::colliderDisableDelay)
      .NonNegative()
      .Method("DisableCollidersDelayed", &ResourceColliderDisablerDelayedListener::DisableCollidersDelayed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceColliderDisablerDelayedListener,
                     "ResourceColliderDisablerDelayedListener")
