/*
 * Rebuilds the price lines and the stage row of a building's upgrade offer under one container. A
 * refresh clears the old lines once a stage row exists, hides the canvas at the item's top level,
 * and otherwise instantiates a line for each kind with a positive price. The stage row is created
 * once and kept in _stagePanel; later refreshes advance its markers and move it behind the new
 * lines. Enabling or disabling the component switches the container's object, while the canvas
 * itself is switched by UpdateResourcePanels.
 */
#include "game/Gameplay/Shop/BuildingUpgradeUI.h"

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Canvas.h"
#include "game/Gameplay/Shop/PanelStageUpgradeUI.h"
#include "game/Gameplay/Shop/ResourcePanelUpgradeUI.h"
#include "game/Gameplay/Shop/ShopItem.h"

namespace Gameplay::Shop {

using Common::ConstantsAndEnums::PickupType;

void BuildingUpgradeUI::OnEnable() {
  if (auto* group = verticalResourceGroup.Get()) group->gameObject()->SetActive(true);
}

void BuildingUpgradeUI::OnDisable() {
  if (auto* group = verticalResourceGroup.Get()) group->gameObject()->SetActive(false);
}

void BuildingUpgradeUI::UpdateResourcePanels() {
  Engine::Canvas* shown = canvas.Get();
  Engine::Transform* group = verticalResourceGroup.Get();
  ShopItem* item = buildingUpgradeItem.Get();
  if (!shown || !group || !item) {
    Engine::Log::Error("Building upgrade panel '" + gameObject()->name() +
                       "' lacks its canvas, container or item; nothing is shown.");
    return;
  }
  shown->SetEnabled(true);
  // Old price lines go; the stage row stays (nothing is removed before it exists).
  if (PanelStageUpgradeUI* stage = _stagePanel.Get()) {
    // Every child except the stage row goes, not just the lines listed in _pricePanels, so the
    // container is no place for permanent content.
    for (int i = 0; i < group->childCount(); ++i)
      if (Engine::Transform* child = group->GetChild(i); child != stage->transform())
        Engine::Destroy(child->gameObject());
    _pricePanels.clear();
  }
  // With no next price to show, the canvas enabled above is switched off again. The stage row
  // keeps the progress of the last refresh.
  if (item->IsMaxLevel()) {
    shown->SetEnabled(false);
    return;
  }

  const StagePrices prices = item->GetPrices();
  const ResourcePanelUpgradeUI* line = resourceUiPanel.Get();
  // Walking the enum's entries, not the price list, gives the lines a fixed order whatever order
  // the prices come in. A kind that is listed twice shows its last amount. With Wood at 0 and Rock
  // at 5, only a Rock line is made.
  for (const auto& entry : Engine::EnumNames<PickupType>::entries) {
    int price = 0;
    for (const auto& [type, amount] : prices)
      if (type == entry.value) price = amount;
    if (price <= 0 || !line) continue;
    ResourcePanelUpgradeUI* panel = Engine::Instantiate(*line, group);
    panel->SetResourceType(entry.value);
    panel->SetNeededAmount(price);
    switch (entry.value) {
      case PickupType::Wood:
        panel->SetSprite(woodIcon);
        break;
      case PickupType::Rock:
        panel->SetSprite(rockIcon);
        break;
      case PickupType::Bone:
        panel->SetSprite(boneIcon);
        break;
      case PickupType::DinoEgg:
        panel->SetSprite(dinoEggIcon);
        break;
      // Other kinds still get a line with their amount, but keep the icon that came with the
      // template.
      default:
        break;
    }
    _pricePanels.emplace_back(panel);
  }

  if (!_stagePanel) {
    if (const PanelStageUpgradeUI* row = stageUiPanel.Get()) {
      PanelStageUpgradeUI* created = Engine::Instantiate(*row, group);
      // Marker count and progress are both the item's number plus one: 3 total levels give 4
      // markers, and current level 0 lights the first. SetTotalPanels adds markers on each call,
      // so it is called only on a newly created row.
      created->SetTotalPanels(item->GetTotalLevels() + 1);
      _stagePanel = Engine::Ref<PanelStageUpgradeUI>(created);
    }
  }
  if (PanelStageUpgradeUI* stage = _stagePanel.Get()) {
    stage->SetProgress(item->GetCurrentLevel() + 1);
    // From the second refresh on, the row is older than the price lines, so it has to be moved to
    // keep its place at the end.
    stage->transform()->SetAsLastSibling();
  }
}

// Only the configured references and icons are registered as fields; the created panels are
// runtime state and are left out.
void BuildingUpgradeUI::Reflect(Engine::TypeBuilder<BuildingUpgradeUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvas", &BuildingUpgradeUI::canvas)
      .Field("buildingUpgradeItem", &BuildingUpgradeUI::buildingUpgradeItem)
      .Field("verticalResourceGroup", &BuildingUpgradeUI::verticalResourceGroup)
      .Field("resourceUiPanel", &BuildingUpgradeUI::resourceUiPanel)
      .Field("stageUiPanel", &BuildingUpgradeUI::stageUiPanel)
      .Field("woodIcon", &BuildingUpgradeUI::woodIcon)
      .Field("rockIcon", &BuildingUpgradeUI::rockIcon)
      .Field("boneIcon", &BuildingUpgradeUI::boneIcon)
      .Field("dinoEggIcon", &BuildingUpgradeUI::dinoEggIcon)
      .Method("UpdateResourcePanels", &BuildingUpgradeUI::UpdateResourcePanels);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::BuildingUpgradeUI, "BuildingUpgradeUI")
