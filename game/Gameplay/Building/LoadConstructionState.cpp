/*
 * Brings a construction site in line with the saved world flags once, at start, by running the
 * site's own finishing call.
 */
#include "game/Gameplay/Building/LoadConstructionState.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Building {

void LoadConstructionState::Start() {
  // Only the flag for buildingType decides, so that field must name the same building as the
  // referenced site; an unset site reference does nothing.
  if (!Levels::WorldProgress::Get().WorldTriggers().IsBuildingConstructed(buildingType)) return;
  if (BuildingConstruction* site = buildingConstruction.Get()) site->FinishConstruction();
}

void LoadConstructionState::Reflect(Engine::TypeBuilder<LoadConstructionState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingType", &LoadConstructionState::buildingType)
      .Field("buildingConstruction", &LoadConstructionState::buildingConstruction);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::LoadConstructionState, "LoadConstructionState")
