#pragma once
// Switches a counter between its before- and after-construction objects: with a construction site,
// the after-built objects appear when the site finishes (or at start when the world flags say the
// building stands); without one they are shown at once.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Building {
class BuildingConstruction;
}

namespace Gameplay::Shop {

class ShopUI final : public Engine::Behaviour {
public:
  Engine::Ref<Building::BuildingConstruction> buildingConstruction;
  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::MainBuilding;
  std::vector<Engine::Ref<Engine::GameObject>> showAfterBuilt, hideAfterBuilt;

  void ShowAfterBuilt();

  static void Reflect(Engine::TypeBuilder<ShopUI>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { _finished.Reset(); }

private:
  Engine::Subscription _finished;
};

}  // namespace Gameplay::Shop
