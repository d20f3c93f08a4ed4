/*
 * Turns a saved stage number into one instantiated visual under the container. Awake reads the
 * number and draws it; NextStage then moves one step at a time, storing the new number before it
 * swaps the visual. SaveBuildingStage touches only the store, so a stage saved through it reaches
 * _currentStage at the next LoadStage.
 */
#include "game/Gameplay/Building/BuildingStages.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Building {

using Infrastructure::PlayerProgress::PrefsKeys::BuildingStageKey;

void BuildingStages::Awake() {
  LoadStage();
  UpdateVisual(_currentStage);
}

void BuildingStages::NextStage() {
  // A call that comes before Awake would otherwise count from 0 instead of from the saved stage.
  if (!_isLoaded) LoadStage();
  const int next = _currentStage + 1;
  // With 5 visuals the last stage is 4: a call at 4 gives next = 5 and changes nothing.
  if (next < 0 || static_cast<std::size_t>(next) >= stageVisuals.size()) return;
  _currentStage = next;
  SaveBuildingStage(next);
  UpdateVisual(next);
}

void BuildingStages::LoadStage() {
  _currentStage = LoadBuildingStage();
  _isLoaded = true;
}

int BuildingStages::LoadBuildingStage() const {
  return Engine::Prefs::Store().GetInt(BuildingStageKey(buildingType), 0);
}

void BuildingStages::SaveBuildingStage(int stage) const {
  // With 3 saved, a call with 2 writes nothing. A missing key reads as 0, so saving stage 0 never
  // creates it.
  if (stage > LoadBuildingStage()) Engine::Prefs::Store().SetInt(BuildingStageKey(buildingType), stage);
}

void BuildingStages::UpdateVisual(int stage) {
  Engine::Transform* container = visualContainer.Get();
  if (!container) return;
  // Copied first, because SetParent(nullptr) in the loop takes children out of the container's own
  // list.
  std::vector<Engine::Transform*> children(container->children().begin(), container->children().end());
  for (Engine::Transform* child : children) {
    // Detached at once: the container holds only the current visual even before the end of frame.
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    Engine::Destroy(child->gameObject());
  }
  // The old visual is already detached here, so a stage out of range leaves the container empty.
  if (stage < 0 || static_cast<std::size_t>(stage) >= stageVisuals.size()) return;
  const Engine::GameObject* visual = stageVisuals[static_cast<std::size_t>(stage)].Get();
  if (!visual) return;
  Engine::GameObject* shown = Engine::Instantiate(*visual, container);
  if (setPosition) shown->transform()->SetPosition(position);
}

void BuildingStages::Reflect(Engine::TypeBuilder<BuildingStages>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingType", &BuildingStages::buildingType)
      .Field("visualContainer", &BuildingStages::visualContainer)
      .Field("setPosition", &BuildingStages::setPosition)
      .Field("position", &BuildingStages::position)
      .Field("stageVisuals", &BuildingStages::stageVisuals)
      .Method("NextStage", &BuildingStages::NextStage);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::BuildingStages, "BuildingStages")
