/*
 * Hides a set of renderers some time after the ResourceSource on the same object raises
 * DestroyResource. Awake subscribes, the handler starts a routine, and the routine waits and then
 * disables the renderers. The object itself stays active, so other components on it keep working
 * while it is invisible.
 */
#include "game/Gameplay/Gathering/ResourceRenderDelayedDisablerListener.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceRenderDelayedDisablerListener::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceRenderDelayedDisablerListener on '" + gameObject()->name() +
                       "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { DisableRenderersDelayed(); });
}

// The callback captures this component, so the subscription is ended when the component is
// destroyed.
void ResourceRenderDelayedDisablerListener::OnDestroy() {
  _subscription.Reset();
}

void ResourceRenderDelayedDisablerListener::DisableRenderersDelayed() {
  // On an inactive object the request is dropped, not postponed: no routine starts and the
  // renderers keep their state.
  if (gameObject()->activeInHierarchy()) StartCoroutine(DisableAfterDelay());
}

Engine::Routine ResourceRenderDelayedDisablerListener::DisableAfterDelay() {
  co_await Engine::WaitForSeconds(resourceRenderersDisableDelay.Value());
  // Only the enabled flag changes, so the renderers can be switched on again later; null entries
  // are skipped.
  for (const auto& renderer : renderers)
    if (renderer) renderer->SetEnabled(false);
}

void ResourceRenderDelayedDisablerListener::Reflect(Engine::TypeBuilder<ResourceRenderDelayedDisablerListener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("renderers", &ResourceRenderDelayedDisablerListener::renderers)
      .Field("resourceRenderersDisableDelay", &ResourceRenderDelayedDisablerListener::resourceRenderersDisableDelay)
      .NonNegative()
      .Method("DisableRenderersDelayed", &ResourceRenderDelayedDisablerListener::DisableRenderersDelayed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceRenderDelayedDisablerListener,
                     "ResourceRenderDelayedDisablerListener")
