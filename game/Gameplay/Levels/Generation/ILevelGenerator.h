#pragma once
// Builds the generated locations (the forest, the mountains) inside a level copy: floor, props,
// enemies and the free cells later spawns take. The container holds one from start-up on.
#include <string>

#include <glm/vec3.hpp>

#include "game/Infrastructure/Services/IService.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Gameplay::Levels::Generation {

class LevelGeneratorData;

class ILevelGenerator : public virtual Infrastructure::Services::IService {
public:
  virtual void Initialize(LevelGeneratorData* levelGeneratorData, Engine::Transform* playerSpawnPlace,
                          Engine::Transform* levelRoot, Engine::Camera* mainCamera) = 0;
  virtual void GenerateLevel() = 0;
  // A free cell of the last generated layout, taken so that nothing else is placed there.
  [[nodiscard]] virtual glm::vec3 RemoveAvailableSpawnPoint() = 0;
  // A waypoint at a free cell of the last generated layout, under its "Waypoints" folder, named
  // `name` ("Waypoint" when empty). Null when nothing was generated.
  virtual Engine::GameObject* CreateWaypoint(const std::string& name) = 0;
};

}  // namespace Gameplay::Levels::Generation
