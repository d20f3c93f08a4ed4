#pragma once
// The level generator until generated locations are built: it generates nothing and says so.
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"

namespace Gameplay::Levels::Generation {

class NullLevelGenerator final : public ILevelGenerator {
public:
  void Initialize(LevelGeneratorData* levelGeneratorData, Engine::Transform* playerSpawnPlace,
                  Engine::Transform* levelRoot, Engine::Camera* mainCamera) override;
  void GenerateLevel() override;
  // The level origin: there are no cells.
  [[nodiscard]] glm::vec3 RemoveAvailableSpawnPoint() override;
};

}  // namespace Gameplay::Levels::Generation
