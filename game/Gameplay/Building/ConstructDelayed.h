#pragma once
// Finishes a building that is raised by something other than deliveries (a farm getting its
// egg): saves the given stage (only raising it), enables the site, and after a short delay
// records the building as constructed in the world flags, saves them and tells its listeners.
// A second call while it waits, or after, does nothing.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Building {

class BuildingConstruction;
class BuildingStages;

class ConstructDelayed final : public Engine::Behaviour {
public:
  Engine::Ref<BuildingConstruction> buildingConstruction;
  Engine::Ref<BuildingStages> buildingStages;
  int stageToSaveOnConstruction = 4;
  float delay = 0.0f;  // seconds
  Engine::CallbackList onConstructed;

  void ConstructionWithDelayedEvent();

  static void Reflect(Engine::TypeBuilder<ConstructDelayed>& t);

private:
  [[nodiscard]] Engine::Routine RecordLater();
  bool _started = false;
};

}  // namespace Gameplay::Building
