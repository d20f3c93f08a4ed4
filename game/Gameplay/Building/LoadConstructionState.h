#pragma once
// Finishes a site at once when the world flags already say its building is constructed (a
// building finished by a listener or an earlier session, whatever its saved stage says).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Building {

class BuildingConstruction;

class LoadConstructionState final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01;
  Engine::Ref<BuildingConstruction> buildingConstruction;

  static void Reflect(Engine::TypeBuilder<LoadConstructionState>& t);

protected:
  void Start() override;
};

}  // namespace Gameplay::Building
