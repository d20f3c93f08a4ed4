#pragma once
// One per level the player can be sent to.
#include <string>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"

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

  static void Reflect(Engine::TypeBuilder<LevelStaticData>& t);
};

}  // namespace Gameplay::StaticData
