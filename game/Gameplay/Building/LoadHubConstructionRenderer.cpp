/*
 * Drives the visibility of a site's construction meshes, at once or after a delay. Both ways end
 * in ToggleConstructionRenderer, so listeners hear of an activation whichever was used. The
 * delayed way runs as a coroutine on this behaviour and returns to its caller before the meshes
 * appear.
 */
#include "game/Gameplay/Building/LoadHubConstructionRenderer.h"

#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"

namespace Gameplay::Building {

void LoadHubConstructionRenderer::ActivateConstructionRendererDelayed() {
  StartCoroutine(ActivateLater());
}

Engine::Routine LoadHubConstructionRenderer::ActivateLater() {
  // The delay is read when the routine runs, so a changed value counts from the next call on.
  co_await Engine::WaitForSeconds(rendererActivationDelay.Value());
  ToggleConstructionRenderer(true);
}

void LoadHubConstructionRenderer::ToggleConstructionRenderer(bool on) {
  for (const auto& renderer : constructionRenderers)
    if (Engine::MeshRenderer* shown = renderer.Get()) shown->SetEnabled(on);
  // Invoked after the loop, so listeners find the renderers already enabled. Switching off
  // notifies no one, and an empty renderer list still notifies.
  if (on) constructionRendererActivated.Invoke();
}

void LoadHubConstructionRenderer::Reflect(Engine::TypeBuilder<LoadHubConstructionRenderer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("constructionRenderers", &LoadHubConstructionRenderer::constructionRenderers)
      .Field("rendererActivationDelay", &LoadHubConstructionRenderer::rendererActivationDelay)
      .Field("constructionRendererActivated", &LoadHubConstructionRenderer::constructionRendererActivated)
      .Method("ActivateConstructionRendererDelayed", &LoadHubConstructionRenderer::ActivateConstructionRendererDelayed)
      .Method("ToggleConstructionRenderer", &LoadHubConstructionRenderer::ToggleConstructionRenderer);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::LoadHubConstructionRenderer, "LoadHubConstructionRenderer")
