#pragma once
// A site's picker: a delivery pickup that reaches it is handed to its BuildingConstruction.
#include "engine/Core/Object.h"
#include "game/Gameplay/Gathering/Picker.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Building {

class BuildingConstruction;

class PickerBuilding final : public Gathering::Picker {
public:
  Engine::Ref<BuildingConstruction> buildingConstruction;

  void PickUp(Gathering::Pickup& pickup) override;

  static void Reflect(Engine::TypeBuilder<PickerBuilding>& t);
};

}  // namespace Gameplay::Building
