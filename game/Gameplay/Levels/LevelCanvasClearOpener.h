#pragma once
// Opens a location's clear window, after its delay, once the location's totem has been restored
// in the hub (the forest's and the battle zone's; the mountains have no clear window).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/GatheringLocationType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace GameUI {
class DelayedCanvasEnabler;
}

namespace Gameplay::Levels {

class LevelCanvasClearOpener final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::GatheringLocationType locationType =
      Common::ConstantsAndEnums::GatheringLocationType::Forest;
  Engine::Ref<GameUI::DelayedCanvasEnabler> delayedCanvasEnabler;

  void ShowCanvasIfTotemRestored();
  // Whether the location's totem is built (never for the mountains).
  [[nodiscard]] bool TotemRestored() const;

  static void Reflect(Engine::TypeBuilder<LevelCanvasClearOpener>& t);
};

}  // namespace Gameplay::Levels
