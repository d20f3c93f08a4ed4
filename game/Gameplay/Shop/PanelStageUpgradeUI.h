#pragma once
// The row of stage markers under an upgrade's prices: one marker per level, the first n on.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Shop {

class StageOnOffPanelUI;

class PanelStageUpgradeUI final : public Engine::Behaviour {
public:
  Engine::Ref<StageOnOffPanelUI> onOffPanel;  // the marker template

  // Creates `total` markers from the template under this object.
  void SetTotalPanels(int total);
  // Turns on every marker among the first n that is not on; n <= 0 or past the markers does nothing.
  void SetProgress(int currentProgress);
  [[nodiscard]] const std::vector<Engine::Ref<StageOnOffPanelUI>>& Panels() const noexcept { return _panels; }

  static void Reflect(Engine::TypeBuilder<PanelStageUpgradeUI>& t);

private:
  std::vector<Engine::Ref<StageOnOffPanelUI>> _panels;
};

}  // namespace Gameplay::Shop
