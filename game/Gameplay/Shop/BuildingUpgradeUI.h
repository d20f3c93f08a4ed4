#pragma once
// The next upgrade's price over a finished building: one price line per priced kind, then the
// row of stage markers. Hidden at the item's last level. The construction's finish event shows it
// once buildings exist; until then its callers (a purchase's configured callbacks) refresh it.
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Canvas;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class PanelStageUpgradeUI;
class ResourcePanelUpgradeUI;
class ShopItem;

class BuildingUpgradeUI final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<ShopItem> buildingUpgradeItem;
  Engine::Ref<Engine::Transform> verticalResourceGroup;
  Engine::Ref<ResourcePanelUpgradeUI> resourceUiPanel;  // price line template
  Engine::Ref<PanelStageUpgradeUI> stageUiPanel;        // stage row template
  std::string woodIcon, rockIcon, boneIcon, dinoEggIcon;

  void UpdateResourcePanels();

  [[nodiscard]] const std::vector<Engine::Ref<ResourcePanelUpgradeUI>>& PricePanels() const noexcept {
    return _pricePanels;
  }
  [[nodiscard]] PanelStageUpgradeUI* StagePanel() const noexcept { return _stagePanel.Get(); }

  static void Reflect(Engine::TypeBuilder<BuildingUpgradeUI>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<Engine::Ref<ResourcePanelUpgradeUI>> _pricePanels;
  Engine::Ref<PanelStageUpgradeUI> _stagePanel;
};

}  // namespace Gameplay::Shop
