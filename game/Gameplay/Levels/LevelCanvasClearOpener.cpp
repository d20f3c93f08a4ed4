/*
 * Looks up the totem building that belongs to the location type and, if the world triggers say it
 * is constructed, starts the delayed opening of the window. Nothing here runs by itself:
 * ShowCanvasIfTotemRestored is registered by name for content to call. The triggers are read anew
 * on each call, so a totem restored between two calls counts for the second.
 */
#include "game/Gameplay/Levels/LevelCanvasClearOpener.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/GameUI/DelayedCanvasEnabler.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Levels {

using Common::ConstantsAndEnums::GatheringLocationType;
using Common::ConstantsAndEnums::Enums::BuildingType;

bool LevelCanvasClearOpener::TotemRestored() const {
  auto& triggers = WorldProgress::Get().WorldTriggers();
  // There is no default label, so a compiler can warn when a new location type has no case. A
  // value that matches none ends at the false below.
  switch (locationType) {
    case GatheringLocationType::Forest:
      return triggers.IsBuildingConstructed(BuildingType::ForestTotemRuins);
    case GatheringLocationType::BattleZone:
      return triggers.IsBuildingConstructed(BuildingType::BattleZoneTotemRuins);
    case GatheringLocationType::Mountains:
      break;
  }
  return false;
}

void LevelCanvasClearOpener::ShowCanvasIfTotemRestored() {
  // A totem that is not restored is a normal state and ends silently. The missing reference is
  // therefore logged only once the window is due.
  if (!TotemRestored()) return;
  if (GameUI::DelayedCanvasEnabler* enabler = delayedCanvasEnabler.Get())
    enabler->ActivateWithDelay();
  else
    Engine::Log::Error("LevelCanvasClearOpener on " + gameObject()->name() + " has no delayedCanvasEnabler");
}

void LevelCanvasClearOpener::Reflect(Engine::TypeBuilder<LevelCanvasClearOpener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("locationType", &LevelCanvasClearOpener::locationType)
      .Field("delayedCanvasEnabler", &LevelCanvasClearOpener::delayedCanvasEnabler)
      .Method("ShowCanvasIfTotemRestored", &LevelCanvasClearOpener::ShowCanvasIfTotemRestored);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::LevelCanvasClearOpener, "LevelCanvasClearOpener")
