#pragma once
// One per level the player can be sent to.
#include <string>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Gameplay/StaticData/EnemySpawnerData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Levels {
class Level;
}

namespace Gameplay::StaticData {

class LevelStaticData final : public Engine::DataAsset {
public:
  std::string levelAssetPath;  // not read by the code
  Engine::Ref<Levels::Level> levelPrefab;
  int spawnPointIndex = 0;  // into the level's spawn transforms
  bool isLevelGenerated = false;
  bool isAutoGatheringEnabled = false;
  bool isLevelHub = false;
  bool isLevelArena = false;
  bool isTestStickman = false;
  std::vector<EnemySpawnerData> enemySpawners;  // template levels: created and spawned in order

  static void Reflect(Engine::TypeBuilder<LevelStaticData>& t);
};

}  // namespace Gameplay::StaticData
