/*
 * One call starts a sequence in two parts: the stage is saved and the site enabled at once, then a
 * coroutine waits out the delay, records the world flag and invokes the listeners. Either
 * reference may be unset, and each step skips what it lacks.
 */
#include "game/Gameplay/Building/ConstructDelayed.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Building/BuildingStages.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Building {

void ConstructDelayed::ConstructionWithDelayedEvent() {
  if (_started) return;
  // Nothing here resets this, so a component runs the sequence once.
  _started = true;
  if (BuildingStages* stages = buildingStages.Get()) stages->SaveBuildingStage(stageToSaveOnConstruction);
  if (BuildingConstruction* site = buildingConstruction.Get()) site->SetEnabled(true);
  StartCoroutine(RecordLater());
}

Engine::Routine ConstructDelayed::RecordLater() {
  co_await Engine::WaitForSeconds(delay);
  // Resolved after the wait instead of being carried across it, since either object may go away
  // meanwhile.
  const BuildingStages* stages = buildingStages.Get();
  const BuildingConstruction* site = buildingConstruction.Get();
  if (site || stages) {
    auto& progress = Levels::WorldProgress::Get();
    // The site's type wins; without a site, the check above guarantees that stages is not null.
    progress.WorldTriggers().SetBuildingConstructed(site ? site->buildingType : stages->GetBuildingType(), true);
    progress.SaveWorldTriggers();
  }
  // Invoked after the flag is saved, so listeners find it recorded. It also runs when both
  // references are unset.
  onConstructed.Invoke();
}

void ConstructDelayed::Reflect(Engine::TypeBuilder<ConstructDelayed>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingConstruction", &ConstructDelayed::buildingConstruction)
      .Field("buildingStages", &ConstructDelayed::buildingStages)
      .Field("stageToSaveOnConstruction", &ConstructDelayed::stageToSaveOnConstruction)
      .Field("delay", &ConstructDelayed::delay)
      .Field("onConstructed", &ConstructDelayed::onConstructed)
      .Method("ConstructionWithDelayedEvent", &ConstructDelayed::ConstructionWithDelayedEvent);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::ConstructDelayed, "ConstructDelayed")
