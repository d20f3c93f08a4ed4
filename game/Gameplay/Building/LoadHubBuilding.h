#pragma once
// Shows a hub building only once the world flags say it is unlocked: at start, and again on
// Load() (the building's Reveal_<Type> event calls it when the unlock happens in the hub).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Enums.h"

namespace Engine {
class Canvas;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class LoadHubBuilding final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01;
  std::vector<Engine::Ref<Engine::GameObject>> gameObjects;
  std::vector<Engine::Ref<Engine::Canvas>> uiCanvases;

  void Load();

  static void Reflect(Engine::TypeBuilder<LoadHubBuilding>& t);

protected:
  void Start() override { Load(); }
};

}  // namespace Gameplay::Building
