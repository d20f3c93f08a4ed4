/*
 * Keeps one resource line in step with the construction site above it in the hierarchy. Start
 * finds the site and subscribes to its events, after which each resource update redraws the two
 * numbers. The line ends through DestroySelf, either when nothing of its kind remains or when the
 * site finishes. SetResourceType has to be called before Start, since the first redraw already
 * asks the site about that kind.
 */
#include "game/Gameplay/Building/ResourcePanelUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"
#include "game/Gameplay/Building/BuildingConstruction.h"

namespace Gameplay::Building {

void ResourcePanelUI::SetSprite(const std::string& sprite) {
  Engine::Image* icon = iconImage.Get();
  if (!icon || sprite.empty()) return;
  icon->sprite = sprite;
  icon->preserveAspect = true;
}

void ResourcePanelUI::Start() {
  _buildingConstruction = gameObject()->GetComponentInParent<BuildingConstruction>();
  if (BuildingConstruction* site = _buildingConstruction.Get()) {
    // Subscribing comes before the first UpdateUI, because that call may already end in
    // DestroySelf, which has to find the subscriptions in place to drop them.
    _updated = site->OnUpdateRemainingResources.Subscribe([this] { UpdateUI(); });
    _finished = site->OnConstructionFinish.Subscribe([this] { DestroySelf(); });
  }
  UpdateUI();
}

void ResourcePanelUI::UpdateUI() {
  BuildingConstruction* site = _buildingConstruction.Get();
  if (!site) return;
  const int remaining = site->GetTotalRemainingByType(_resourceType);
  if (remaining <= 0) {
    DestroySelf();
    return;
  }
  const int needed = site->GetMaxNeededByType(_resourceType);
  // The site reports what is missing, the label shows what has arrived: 10 needed with 4 remaining
  // reads 6 of 10.
  if (Engine::Text* label = currentResourceAmount.Get()) label->SetText(std::to_string(needed - remaining));
  if (Engine::Text* label = neededResourceAmount.Get()) label->SetText(std::to_string(needed));
}

void ResourcePanelUI::DestroySelf() {
  // Both events and outside callers can lead here, so the flag lets only the first call through.
  if (_destroying) return;
  _destroying = true;
  _updated = {};
  _finished = {};
  // Hidden at once: the panel list shows only the kinds still needed even before the end of frame.
  gameObject()->SetActive(false);
  Engine::Destroy(gameObject());
}

void ResourcePanelUI::OnDestroy() {
  // The callbacks capture this, so they must also be dropped when the object is destroyed without
  // passing through DestroySelf.
  _updated = {};
  _finished = {};
}

void ResourcePanelUI::Reflect(Engine::TypeBuilder<ResourcePanelUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("iconImage", &ResourcePanelUI::iconImage)
      .Field("currentResourceAmount", &ResourcePanelUI::currentResourceAmount)
      .Field("neededResourceAmount", &ResourcePanelUI::neededResourceAmount)
      .Method("UpdateUI", &ResourcePanelUI::UpdateUI)
      .Method("DestroySelf", &ResourcePanelUI::DestroySelf);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::ResourcePanelUI, "ResourcePanelUI")
