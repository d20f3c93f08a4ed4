/*
 * Applies one world flag to a list of objects and a list of UI canvases. Load reads the flag
 * afresh each time and caches nothing, so it can be called again whenever the flag may have
 * changed.
 */
#include "game/Gameplay/Building/LoadHubBuilding.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Canvas.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Building {

void LoadHubBuilding::Load() {
  const bool active = Levels::WorldProgress::Get().WorldTriggers().IsBuildingActive(buildingType);
  // The flag is written both ways: a locked building is switched off even if the scene had it on.
  // Empty references are skipped.
  for (const auto& object : gameObjects)
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(active);
  for (const auto& canvas : uiCanvases)
    if (Engine::Canvas* on = canvas.Get()) on->SetEnabled(active);
}

void LoadHubBuilding::Reflect(Engine::TypeBuilder<LoadHubBuilding>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingType", &LoadHubBuilding::buildingType)
      .Field("gameObjects", &LoadHubBuilding::gameObjects)
      .Field("uiCanvases", &LoadHubBuilding::uiCanvases)
      .Method("Load", &LoadHubBuilding::Load);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::LoadHubBuilding, "LoadHubBuilding")
