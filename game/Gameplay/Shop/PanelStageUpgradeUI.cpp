/*
 * Builds a row of markers from one template and lights them from the first onwards. SetTotalPanels
 * has to run before SetProgress, which can only light markers that exist.
 */
#include "game/Gameplay/Shop/PanelStageUpgradeUI.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Shop/StageOnOffPanelUI.h"

namespace Gameplay::Shop {

void PanelStageUpgradeUI::SetTotalPanels(int total) {
  const StageOnOffPanelUI* marker = onOffPanel.Get();
  if (!marker) {
    Engine::Log::Error("Stage panel '" + gameObject()->name() + "' has no marker template.");
    return;
  }
  // New markers join those already there, so two calls with 4 leave 8. A total of 0 or less adds
  // none.
  for (int i = 0; i < total; ++i) _panels.emplace_back(Engine::Instantiate(*marker, transform()));
}

void PanelStageUpgradeUI::SetProgress(int currentProgress) {
  if (currentProgress <= 0 || currentProgress > static_cast<int>(_panels.size())) return;
  // Markers are never turned off here: going from 3 to 2 leaves the third one on.
  for (int i = 0; i < currentProgress; ++i)
    if (StageOnOffPanelUI* marker = _panels[static_cast<std::size_t>(i)].Get(); marker && !marker->isOn)
      marker->SetOn();
}

void PanelStageUpgradeUI::Reflect(Engine::TypeBuilder<PanelStageUpgradeUI>& t) {
  t.Base<Engine::Behaviour>().Field("onOffPanel", &PanelStageUpgradeUI::onOffPanel);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::PanelStageUpgradeUI, "PanelStageUpgradeUI")
