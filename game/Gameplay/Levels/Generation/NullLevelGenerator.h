#pragma once
// A level generator that generates nothing and says so: for factories that build no locations
// (tests, tools).
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"

namespace Gameplay::Levels::Generation {

class NullLevelGenerator final : public ILevelGenerator {
public:
  void Initialize(LevelGeneratorData* levelGeneratorData, Engine::Transform* playerSpawnPlace,
                  Engine::Transform* levelRoot, Engine::Camera* mainCamera) override;
  void GenerateLevel() override;
  // The level origin: there are no cells.
  [[nodiscard]] glm::vec3 RemoveAvailableSpawnPoint() override;
  // None: there are no cells.
  Engine::GameObject* CreateWaypoint(const std::string& name) override;
};

}  // namespace Gameplay::Levels::Generation
