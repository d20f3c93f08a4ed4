#pragma once
// On the player's trigger object: what a site the trigger enters needs of the player.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Building {
class BuildingConstructer;
}

namespace Gameplay::Player {

class PlayerReferenceTable final : public Engine::Behaviour {
public:
  Engine::Ref<Building::BuildingConstructer> buildingConstructer;

  static void Reflect(Engine::TypeBuilder<PlayerReferenceTable>& t);
};

}  // namespace Gameplay::Player
