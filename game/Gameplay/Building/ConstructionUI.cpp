/*
 * Start creates the resource lines once, from what the site needs at that moment. After that
 * LateUpdate does the work each frame: it restacks the lines that are still active and then, with
 * followZone, shows or hides the whole group. No code here deactivates a single line; Stack and
 * ShownKinds only read each line's own active flag.
 */
#include "game/Gameplay/Building/ConstructionUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/RectTransform.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Building/ResourcePanelUI.h"
#include "game/Gameplay/Gathering/Resources.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::PickupType;

std::string ConstructionUI::IconOf(PickupType type) const {
  switch (type) {
    case PickupType::Wood:
      return woodIcon;
    case PickupType::Rock:
      return rockIcon;
    case PickupType::Bone:
      return boneIcon;
    case PickupType::DinoEgg:
      return dinoEggIcon;
    default:
      // A kind without an icon field gets an empty name, and Start still creates its line.
      return {};
  }
}

void ConstructionUI::Start() {
  BuildingConstruction* site = buildingConstruction.Get();
  Engine::Transform* group = verticalResourceGroup.Get();
  const Engine::GameObject* panel = resourceUiPanel.Get();
  if (!site || !group || !panel) return;
  for (int i = 0; i < Gathering::Resources::Lenght; ++i) {
    const PickupType type = Gathering::Resources::GetPickupType(i);
    // Lines are created only here, so a kind with nothing remaining at this point gets none later.
    if (site->GetTotalRemainingByType(type) <= 0) continue;
    Engine::GameObject* line = Engine::Instantiate(*panel, group);
    line->SetActive(true);  // a copy of an inactive template is born inactive
    auto* ui = line->GetComponentInChildren<ResourcePanelUI>(true);
    if (!ui) continue;
    // Remembered while the first line still stands where its template put it. Stack measures from
    // this y, so when the first line drops out the next one moves up into its place.
    if (_panels.empty())
      if (const auto* rect = ui->GetComponent<Engine::RectTransform>()) _firstLineY = rect->anchoredPosition.y;
    ui->SetResourceType(type);
    ui->SetSprite(IconOf(type));
    _panels.emplace_back(ui);
    _resourceTypes.push_back(type);
  }
}

std::vector<PickupType> ConstructionUI::ShownKinds() const {
  std::vector<PickupType> kinds;
  for (const auto& panel : _panels)
    if (const ResourcePanelUI* ui = panel.Get(); ui && ui->gameObject()->activeSelf())
      kinds.push_back(ui->ResourceType());
  return kinds;
}

bool ConstructionUI::IsShown() const {
  const Engine::Transform* group = verticalResourceGroup.Get();
  return group && group->gameObject()->activeSelf();
}

void ConstructionUI::Show(bool shown) {
  // The flag is touched only when it changes, as LateUpdate may call this every frame.
  if (Engine::Transform* group = verticalResourceGroup.Get(); group && group->gameObject()->activeSelf() != shown)
    group->gameObject()->SetActive(shown);
}

void ConstructionUI::OnEnable() {
  // With followZone the group starts hidden and LateUpdate reveals it; without followZone this is
  // the only call that shows it.
  Show(!followZone);
}

void ConstructionUI::OnDisable() {
  Show(false);
}

void ConstructionUI::Stack() {
  // Each shown line goes one line height (and the spacing) below the one before it.
  float y = _firstLineY;
  for (const auto& panel : _panels) {
    ResourcePanelUI* ui = panel.Get();
    // A skipped line leaves y as it was, which is what closes the gap.
    if (!ui || !ui->gameObject()->activeSelf()) continue;
    auto* rect = ui->GetComponent<Engine::RectTransform>();
    if (!rect) continue;
    rect->anchoredPosition.y = y;
    // With a first y of 0, a height of 40 and a spacing of 6, three lines land at 0, -46 and -92;
    // if the second is hidden, the third takes -46.
    y -= rect->sizeDelta.y + lineSpacing;
  }
}

void ConstructionUI::LateUpdate() {
  // Comes before the followZone exit so that lines close up in both modes.
  Stack();
  if (!followZone) return;
  BuildingConstruction* site = buildingConstruction.Get();
  // A non-null Constructor() stands for the player being in the zone. A finished site hides the
  // group even while the player is still there.
  Show(site && site->Constructor() != nullptr && !site->IsFinished());
}

void ConstructionUI::Reflect(Engine::TypeBuilder<ConstructionUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingConstruction", &ConstructionUI::buildingConstruction)
      .Field("verticalResourceGroup", &ConstructionUI::verticalResourceGroup)
      .Field("resourceUiPanel", &ConstructionUI::resourceUiPanel)
      .Field("woodIcon", &ConstructionUI::woodIcon)
      .Field("rockIcon", &ConstructionUI::rockIcon)
      .Field("boneIcon", &ConstructionUI::boneIcon)
      .Field("dinoEggIcon", &ConstructionUI::dinoEggIcon)
      .Field("followZone", &ConstructionUI::followZone)
      .Field("lineSpacing", &ConstructionUI::lineSpacing);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::ConstructionUI, "ConstructionUI")
