#pragma once
// The layout rules of one generated location (the forest, the mountains): the floor's tiles and
// their weights, the border, the props scattered over a noise-weighted grid, the enemy tables and
// the occasional T-Rex. Every value is content.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Content/DataAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels::Generation {

class EnemyGenerationList;

// One kind of prop: `count` ± `variance` copies (at least one) per generation.
struct Prop {
  Engine::Ref<Engine::GameObject> prefab;
  int count = 0;
  int variance = 0;

  static void Reflect(Engine::TypeBuilder<Prop>& t);
};

// A place and a yaw the generator hands out.
struct SpawnTransform {
  glm::vec3 SpawnPoint{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class LevelGeneratorData final : public Engine::DataAsset {
public:
  Common::ConstantsAndEnums::LevelName levelName = Common::ConstantsAndEnums::LevelName::None;
  Common::DataStructures::NumberVariables::IntReference widthInTiles;
  Common::DataStructures::NumberVariables::FloatReference widthOffset;  // metres, the floor's near X
  Common::DataStructures::NumberVariables::IntReference lengthInTiles;
  Common::DataStructures::NumberVariables::FloatReference lengthOffset;  // metres, the floor's near Z
  std::vector<Engine::Ref<Engine::GameObject>> groundTiles;
  std::vector<float> tileGenerationRelativeProbabilities;  // one weight per tile, same order
  Engine::Ref<Engine::GameObject> locationFrame;
  std::vector<float> availableScales;
  std::vector<Prop> props;
  Engine::Ref<EnemyGenerationList> enemyData;
  int maxNumOfEnemies = 6;
  int minWaypointCount = 0;
  int maxWaypointCount = 0;
  double minDistanceToPlayerSpawn = 10.0;
  std::vector<Engine::Ref<Engine::GameObject>> trexPrefabs;
  // Replaced at every load by the level's T-Rex spawn transforms.
  std::vector<Engine::Ref<Engine::Transform>> availableTRexPositions;
  float generationProbability = 0.0f;  // a T-Rex only when the seeded draw is above it
  int gridHeight = 0;                  // rows
  int gridWidth = 0;                   // columns
  float perlinScale = 1.0f;
  float fractionOfMapOccupied = 1.0f;  // in (0, 1]: the central part of the floor the grid covers

  [[nodiscard]] Common::ConstantsAndEnums::LevelName LevelName() const noexcept { return levelName; }
  [[nodiscard]] EnemyGenerationList* EnemyData() const { return enemyData.Get(); }

  // The first fault that would leave the generation without a floor or a grid, or put more props
  // on the grid than it has cells: the field and what is wrong with it. Empty when the data can
  // generate.
  struct Fault {
    std::string field;
    std::string message;
  };
  [[nodiscard]] std::vector<Fault> Faults() const;

  static void Reflect(Engine::TypeBuilder<LevelGeneratorData>& t);
};

}  // namespace Gameplay::Levels::Generation
